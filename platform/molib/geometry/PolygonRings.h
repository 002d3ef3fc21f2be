#pragma once
// Ring nesting of a polygon and the measures that depend on it (internal to molib).

#include "molib/geometry/PathData.h"

#include <optional>
#include <span>
#include <vector>

namespace moLib {

// Signed shoelace area of one ring (x,y pairs, closed implicitly): positive counter-clockwise.
[[nodiscard]] double RingSignedArea(std::span<const double> xy);
// Even-odd crossing test of one ring (closed implicitly); the boundary is not decided here.
[[nodiscard]] bool PointInRing(std::span<const double> xy, Vertex p);

// Which rings are holes. When rings run both ways, the shapefile convention decides: clockwise
// rings are outer rings, counter-clockwise ones holes (robust for holes that touch their outer
// ring). When all run the same way (hand-drawn polygons, some writers), nesting decides: a ring
// inside an odd number of others is a hole. Rings are assumed not to cross.
[[nodiscard]] std::vector<bool> RingIsHole(const PathData& path);
// The outer ring a hole belongs to: the smallest outer ring that holds it; -1 when none does.
[[nodiscard]] int HoleOwner(const PathData& path, const std::vector<bool>& isHole, int hole);

[[nodiscard]] double PolygonArea(const PathData& path);
// Inside, or on any ring's boundary.
[[nodiscard]] bool PointInPolygon(const PathData& path, Vertex p);
// Area centroid; the extent centre when the area is 0; nullopt for an empty path.
[[nodiscard]] std::optional<Vertex> PolygonCentroid(const PathData& path);

}  // namespace moLib
