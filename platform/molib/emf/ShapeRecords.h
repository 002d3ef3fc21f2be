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
// EMR_ELLIPSE or EMR_RECTANGLE over box (right and bottom excluded, as GDI draws them).
[[nodiscard]] EmfRecord BoxRecord(std::uint32_t type, const QRect& box);

} // namespace moLib::emf
