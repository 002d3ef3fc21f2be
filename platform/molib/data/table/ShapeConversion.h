#pragma once
// Between the geometry objects the code holds and the flat form layers store.

#include "molib/data/table/ShapeBuffer.h"
#include "molib/geometry/CMoShape.h"

namespace moLib {

// Points, lines and polygons copy their coordinates; a rectangle becomes a four-corner polygon
// and an ellipse the polygon of its outline (see ShapeOps.h for its vertices). False (and a
// cleared buffer) for an empty shape.
bool ToShapeBuffer(const CMoShape& shape, ShapeBuffer& out);
// A new Point, Line or Polygon; an empty shape for a null view or a multipoint.
[[nodiscard]] CMoShape ToShape(const ShapeView& view);

}  // namespace moLib
