#pragma once
// Shape searches of a layer: the search methods the code passes, and searches by distance.

#include "molib/data/table/FeatureTable.h"
#include "molib/geometry/CMoShape.h"

#include <cstdint>
#include <vector>

namespace moLib {

// Each method as its callers use it. "Holds" and "inside" count the boundary.
enum SearchMethod : long {
    // Features whose extent overlaps the search shape's extent (touching counts). The navigation
    // keys pass a selected record's point to find the features at that place.
    moExtentOverlap = 0,
    // Features that hold every vertex of the search shape: with a point, the polygons (or lines
    // through it, or points on it) that hold that point. Point selection on polygon layers and
    // the cell hit test pass a point.
    moContainedBy = 8,
    // Features inside the search area or crossing it (any common point). Rectangle and polygon
    // selection and the cell rectangle pick pass a rectangle or polygon.
    moWithinOrCrossing = 9,
    // Areal features (polygons) that hold the search point; a search shape other than a point
    // is tested by its centre. Cell picking passes a point.
    moPointInPolygon = 12,
    // Features with exactly the search shape: same kind and the same coordinates. Selection
    // narrows a hit to one record by searching with that record's own shape.
    moIdentical = 14,
};

// Features meeting the method, ascending; an empty list for an unknown method or empty shape.
[[nodiscard]] std::vector<std::uint32_t> SearchShape(FeatureTable& table, const CMoShape& shape, long method);
// Features within distance (map units) of the shape, ascending.
[[nodiscard]] std::vector<std::uint32_t> SearchByDistance(FeatureTable& table, const CMoShape& shape, double distance);

// The exact tests behind the searches, for one feature (the R-tree only narrows the candidates).
[[nodiscard]] bool MeetsMethod(const FeatureTable& table, std::uint32_t feature, const CMoShape& shape, long method);
[[nodiscard]] bool IsWithinDistance(const FeatureTable& table, std::uint32_t feature, const CMoShape& shape,
                                    double distance);

}  // namespace moLib
