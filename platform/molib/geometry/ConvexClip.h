#pragma once
// Fast exact paths of the area operations for convex operands (internal to molib). Discs and the
// wedge triangles of cell sectors are convex, and a general overlay costs several times more.

#include "molib/geometry/BoostShapes.h"

#include <optional>

namespace moLib::bgs {

// Whether ring (closed) is convex with a non-zero area.
[[nodiscard]] bool IsConvex(const Ring& ring);
// The part of subject inside the convex ring clip (Sutherland-Hodgman); empty when none.
[[nodiscard]] Ring ClipToConvex(const Ring& subject, const Ring& clip);
// Whether every vertex of ring lies strictly inside the convex ring.
[[nodiscard]] bool StrictlyInsideConvex(const Ring& ring, const Ring& convex);

// a ∩ b when one of them is a single convex ring; nullopt when neither is.
[[nodiscard]] std::optional<MultiPolygon> IntersectConvex(const MultiPolygon& a, const MultiPolygon& b);
// a − b when a is a single convex ring holding b (a single ring) strictly inside; else nullopt.
[[nodiscard]] std::optional<MultiPolygon> SubtractInsideConvex(const MultiPolygon& a, const MultiPolygon& b);

}  // namespace moLib::bgs
