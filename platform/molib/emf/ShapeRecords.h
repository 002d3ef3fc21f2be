#pragma once
// Records of outlines and areas in logical units: polygons and polylines (16-bit points when
// every coordinate fits, else 32-bit), ellipses and rectangles.

#include "molib/emf/EmfRecord.h"

#include <QPolygon>

#include <vector>

class QRect;

namespace moLib::emf {

// Closed parts fill and outline (POLYGON, POLYPOLYGON); open parts only stroke (POLYLINE,
// POLYPOLYLINE). parts holds at least one part; each holds at least two points.
[[nodiscard]] EmfRecord PolyRecord(const std::vector<QPolygon>& parts, bool closed);
// A record of type and box alone: EMR_ELLIPSE, EMR_RECTANGLE or EMR_INTERSECTCLIPRECT (right
// and bottom excluded, as GDI draws and clips them).
[[nodiscard]] EmfRecord BoxRecord(std::uint32_t type, const QRect& box);

}  // namespace moLib::emf
