#pragma once
// Checks a shapefile set before anything reads it: headers, record offsets and lengths, shape
// contents and the DBF layout, so that no reader trusts a size or count the files merely claim.

#include "molib/data/shapefile/ShapefilePaths.h"

#include <cstddef>
#include <string>
#include <vector>

namespace moLib {

struct DbfFieldLayout {
    std::string rawName;  // as stored, in the file's encoding
    char type = 'C';
    int width = 0;
    int decimals = 0;
    int offset = 0;  // within the record, after the deletion flag
};

struct ShapefileLayout {
    int shapeType = 0;  // the file's SHPT_* value
    std::size_t records = 0;
    std::size_t points = 0;  // over all records, for reserving storage
    std::size_t parts = 0;
    std::vector<DbfFieldLayout> fields;
    int recordLength = 0;
    unsigned char languageDriver = 0;
};

struct ShapefileCheck {
    ShapefileLayout layout;
    std::string error;  // empty when the set is sound; else names the file and the problem
};

[[nodiscard]] ShapefileCheck ValidateShapefileSet(const ShapefilePaths& paths);

// Shape types we read: null, point, polyline, polygon, multipoint and their Z and M forms.
// Multipatch (31) is refused.
[[nodiscard]] bool IsReadableShapeType(int shapeType) noexcept;

}  // namespace moLib
