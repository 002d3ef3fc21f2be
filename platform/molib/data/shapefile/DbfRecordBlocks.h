#pragma once
// Writes the records of a table into a DBF file whose header shapelib wrote.

#include <string>

namespace moLib {

class FeatureTable;

// path: a DBF of no record, as shapelib leaves one made for the table's fields (its header, then
// the end-of-file byte). Every feature's record follows the header, encoded in blocks on several
// threads and written in order, then the end-of-file byte, and the header gets the record count:
// the same bytes as shapelib's writes of one record at a time, without its per-record work.
// False when a write failed or the header is not that of the table's fields.
[[nodiscard]] bool WriteDbfRecords(const std::string& path, const FeatureTable& table);

}  // namespace moLib
