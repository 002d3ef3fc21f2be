#pragma once
// Device pixels as the file's logical units (kUnitsPerPixel to a pixel) and back.

#include <QPolygon>
#include <QRect>

class QPolygonF;
class QRectF;

namespace moLib::emf {

[[nodiscard]] int ToLogical(double devicePixels);
[[nodiscard]] QPolygon ToLogical(const QPolygonF& device);
// The rectangle's far edges are its right and bottom plus one, as QRect counts them.
[[nodiscard]] QRect ToLogical(const QRectF& device);
// Device pixels covered by logical points, for the bounds fields.
[[nodiscard]] QRect DeviceBounds(const QRect& logical);

}  // namespace moLib::emf
