#pragma once
// Area operations on shapes for drawing cell sectors: wedge cut by a disc, rings, ring slices.

#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"

namespace moLib {

class CMoShape;

// Curves are approximated by polygons whose vertices lie on the curve: a full ellipse gets
// kEllipseSegments vertices, equally spaced in angle about its centre. The area of such a circle
// falls short of pi r^2 by a relative 1 - (N / 2pi) sin(2pi / N), about 5.1e-5 for N = 360.
inline constexpr int kEllipseSegments = 360;

// Shapes that enclose an area (polygon, rectangle, ellipse) take part with their area; points and
// lines have none, so intersecting with them gives an empty polygon and subtracting them
// subtracts nothing. The result is clipped to extent when extent is not empty. Empty, NaN,
// infinite or zero-size inputs give an empty polygon (a Polygon with no parts) and never throw.
// Result rings follow the shapefile convention: outer rings clockwise, holes counter-clockwise,
// rings closed.
[[nodiscard]] CMoPolygon IntersectShapes(const CMoShape& a, const CMoShape& b, const CMoRectangle& extent);
[[nodiscard]] CMoPolygon SubtractShapes(const CMoShape& a, const CMoShape& b, const CMoRectangle& extent);

}  // namespace moLib
