/*
 * Paints the map window's icon from fixed coordinates in three layers, panels, then route, then
 * sector, so that a later layer covers the earlier ones where they meet.
 */
#include "WindowIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace icons {

namespace {
constexpr unsigned kMapWindowIcon = 128;

// A folded map: three panels, a route across them and a cell's sector on it.
QImage MapWindowIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Neighbouring panels share the corners at x = 11 and x = 21, so moving a fold means changing
    // both polygons.
    const QPolygonF panels[] = {
        QPolygonF({{2, 6}, {11, 3}, {11, 27}, {2, 30}}),
        QPolygonF({{11, 3}, {21, 6}, {21, 30}, {11, 27}}),
        QPolygonF({{21, 6}, {30, 3}, {30, 27}, {21, 30}}),
    };
    const QColor fills[] = {QColor(214, 236, 200), QColor(236, 246, 226), QColor(214, 236, 200)};
    painter.setPen(QPen(QColor(70, 110, 60), 1.2));
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(fills[i]);
        painter.drawPolygon(panels[i]);
    }
    QPainterPath route;
    route.moveTo(4, 24);
    route.cubicTo(10, 14, 16, 26, 28, 10);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 40, 40), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(route);
    QPainterPath sector;
    sector.moveTo(16, 16);
    // Unlike drawPie, arcTo takes whole degrees: from the centre (16, 16) it draws a line to the
    // arc's start at 60 degrees and sweeps to 120, which gives a wedge pointing up.
    sector.arcTo(QRectF(8, 8, 16, 16), 60, 60);
    sector.closeSubpath();
    painter.setPen(QPen(QColor(20, 60, 140), 1.0));
    painter.setBrush(QColor(60, 120, 220));
    painter.drawPath(sector);
    return image;
}
}  // namespace

QImage WindowIcon(unsigned iconId)
{
    return iconId == kMapWindowIcon ? MapWindowIcon() : QImage();
}

}  // namespace icons
