#pragma once
// Cuts device geometry to a guard rectangle around the picture before it is written, so that
// features far outside the view (deep zoom) neither overflow the file's integer coordinates
// nor cost space. The guard lies well outside the picture: the cut edges are never seen.

#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace moLib::emf {

// The part of the closed ring inside guard (empty when none); vertices on the guard's sides
// replace the parts outside, which fills the same visible area.
[[nodiscard]] QPolygonF ClipRing(const QPolygonF& ring, const QRectF& guard);
// The runs of the open line inside guard.
[[nodiscard]] std::vector<QPolygonF> ClipLine(const QPolygonF& line, const QRectF& guard);

}  // namespace moLib::emf
