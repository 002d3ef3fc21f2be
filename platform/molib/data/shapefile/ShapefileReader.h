#pragma once
// Reads a whole shapefile set into a feature table.

#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/table/FeatureTable.h"

#include <cstddef>
#include <memory>
#include <string>

namespace moLib {

struct ShapefileReadResult {
    std::unique_ptr<FeatureTable> table;  // null on failure
    std::string error;  // names the file and the problem
    std::size_t skippedShapes = 0;  // read as null shapes: a coordinate was no usable number
};

// Validates the set first (see ShapefileValidator.h), then reads it through shapelib. Texts are
// decoded as the .cpg says, else as the DBF language byte says, else as GBK. A shape with an x or
// y that is NaN, infinite or beyond 1e9 in magnitude is read as a null shape, its record kept.
[[nodiscard]] ShapefileReadResult ReadShapefileSet(const ShapefilePaths& paths);

}  // namespace moLib
