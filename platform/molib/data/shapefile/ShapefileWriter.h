#pragma once
// Writes a feature table as a shapefile set through shapelib.

#include "molib/data/shapefile/ShapefilePaths.h"

#include <cstdint>
#include <string>

namespace moLib {

class FeatureTable;

// Whole set: .shp, .shx, .dbf and .cpg (and a WGS 84 .prj when the set has none) are written under
// temporary names in the same folder, flushed to disk and then put in place of the old files as
// one replacement (ShapefileSetReplacement.h), so a failure leaves the previous set as it was and
// a crash leaves the old or the new set whole. The .shx colour word of the old files is carried
// over. Returns an empty text on success, else what failed. The table must hold no deleted
// features (Compact first).
[[nodiscard]] std::string WriteShapefileSet(const FeatureTable& table, const ShapefilePaths& paths);

// What WriteShapefileSet would fail on before it replaces anything (the folder, the disk): the
// new files are written under temporary names and removed again; the set's files stay as they are.
[[nodiscard]] std::string TryShapefileSetWrite(const FeatureTable& table, const ShapefilePaths& paths);

// One record in place: feature == the file's record count appends, else that record is
// rewritten. The files must hold the table's features up to this one. A failure, or a process
// that dies on the way, leaves the files as they were before (RecordWriteJournal.h).
[[nodiscard]] std::string WriteShapefileRecord(const FeatureTable& table, const ShapefilePaths& paths,
                                               std::uint32_t feature);

}  // namespace moLib
