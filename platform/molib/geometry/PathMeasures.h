#pragma once
// Measures over the coordinates of a line or polygon (internal to molib).

#include "molib/geometry/GeometryObjects.h"
#include "molib/geometry/PathData.h"

#include <optional>

namespace moLib {

// Whether the last point of each part joins back to its first (polygon rings).
enum class PartClosure { Open, Closed };

[[nodiscard]] std::optional<Sides> PathExtent(const PathData& path);
[[nodiscard]] double PathLength(const PathData& path, PartClosure closure);
[[nodiscard]] double SegmentDistance(Vertex p, Vertex a, Vertex b);
// Distance from p to the nearest segment (or lone point) of path; infinity for an empty path.
[[nodiscard]] double DistanceToPath(Vertex p, const PathData& path, PartClosure closure);
// Length-weighted centre of the segments; the mean of the points when the length is 0.
[[nodiscard]] std::optional<Vertex> LineCentroid(const PathData& path);

}  // namespace moLib
