#pragma once
// Reads a whole shapefile set into a feature table.

#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/table/FeatureTable.h"

#include <memory>
#include <string>

namespace moLib {

struct ShapefileReadResult {
    std::unique_ptr<FeatureTable> table; // null on failure
    std::string error;                   // names the file and the problem
};

// Validates the set first (see ShapefileValidator.h), then reads it through shapelib. Texts are
// decoded as the .cpg says, else as the DBF language byte says, else as GBK.
[[nodiscard]] ShapefileReadResult ReadShapefileSet(const ShapefilePaths& paths);

} // namespace moLib
