#pragma once
// Writes the records of a table into a DBF file whose header shapelib wrote.

#include <string>

namespace moLib {

class FeatureTable;
class RecordEncoder;

// path: a DBF of no record, as shapelib leaves one made for the table's fields (its header, then
// the end-of-file byte). Every feature's record follows the header, gathered in large blocks,
// then the end-of-file byte, and the header gets the record count: the same bytes as shapelib's
// writes of one record at a time, without its per-record work. False when a write failed.
[[nodiscard]] bool WriteDbfRecords(const std::string& path, const FeatureTable& table, RecordEncoder& encoder);

} // namespace moLib
