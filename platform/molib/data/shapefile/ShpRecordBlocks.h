#pragma once
// Writes the .shp and .shx of a table in blocks of records.

#include <string>

namespace moLib {

class FeatureTable;

// Creates both files (replacing what is there) with every feature of the table as a record of
// shpType (null shapes as null records): the same bytes as shapelib's writes of one record at a
// time, but stretches of records are encoded on several threads and written in order, and
// nothing is held per record for the whole file. Returns an empty text, else what failed.
[[nodiscard]] std::string WriteShpAndShx(const FeatureTable& table, int shpType, const std::string& shpPath,
                                         const std::string& shxPath);

}  // namespace moLib
