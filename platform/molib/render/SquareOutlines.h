#pragma once
// Outlines of equal squares around many pixels, as filling each square's four sides with
// QPainter::fillRect draws them, without a painter call per square where there are many.

#include <QColor>
#include <QPoint>

#include <span>

class QPainter;

namespace moLib {

struct SquareOutline {
    // Pixels across; the square's top-left pixel is its centre less side / 2 on both axes.
    int side = 0;
    // Pixels across each of the four sides.
    int lineWidth = 0;
    QColor colour;
};

// Fills the top, bottom, left and right side of the square around each centre, in that order.
// Many opaque squares on a raster surface (moved by whole pixels, source-over at full opacity)
// are gathered in one pass over the area they cover and drawn as one image: the pixels are the
// same, since each one ends up in the colour or untouched. Nothing is drawn unless
// 0 < 2 x lineWidth <= side; centres lie within a few million pixels of the origin.
void DrawSquareOutlines(QPainter& painter, std::span<const QPoint> centres, const SquareOutline& outline);

}  // namespace moLib
