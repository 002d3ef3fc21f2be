#pragma once
// The vertices of the discs that cell sectors are cut from: kEllipseSegments points of the unit
// circle, counter-clockwise from (1, 0), vertex i at angle i 2pi / N. A disc's vertex i is its
// centre + radius times vertex i, computed as centre.x + radius * unit.x (and so for y): code that
// makes a disc's vertices and code that makes them again from their index get the same doubles.

#include "molib/geometry/PathData.h"

#include <vector>

namespace moLib {

[[nodiscard]] const std::vector<Vertex>& UnitCircleVertices();

}  // namespace moLib
