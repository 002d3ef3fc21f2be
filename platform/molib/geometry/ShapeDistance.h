#pragma once
// Distance and containment between shapes of any kind (internal to molib).

#include "molib/core/CDispatchObject.h"
#include "molib/geometry/PathData.h"

namespace moLib {

class CMoShape;

// Map-unit distance; 0 when the shapes touch or one holds the other. Points against any shape
// are measured exactly (ellipses through their polygon, see ShapeOps.h); other pairs through
// Boost.Geometry. Infinity when either has no points. Throws std::logic_error when `to` is empty.
[[nodiscard]] double ShapeDistance(const CDispatchObject& from, const CMoShape& to);
// Areal shapes: inside or on the boundary; points and lines: at distance 0.
[[nodiscard]] bool ShapeHoldsPoint(const CDispatchObject& shape, Vertex p);

}  // namespace moLib
