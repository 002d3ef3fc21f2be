#include "IconPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace icons {

namespace {
constexpr unsigned kMapWindowIcon = 128;
constexpr unsigned kRouteBeginIcon = 2042;
constexpr unsigned kRouteEndIcon = 2043;

// A folded map: three panels, a route across them and a cell's sector on it.
QImage MapWindowIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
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
    sector.arcTo(QRectF(8, 8, 16, 16), 60, 60);
    sector.closeSubpath();
    painter.setPen(QPen(QColor(20, 60, 140), 1.0));
    painter.setBrush(QColor(60, 120, 220));
    painter.drawPath(sector);
    return image;
}
// A route mark: a pin on the drive's first (green, a play triangle) or last (red, a square)
// sample; its point is the image's centre, where the sample lies.
QImage RouteMarkIcon(bool begin)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = begin ? QColor(30, 150, 60) : QColor(200, 40, 40);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (begin)
        painter.drawPolygon(QPolygonF({{9.5, 7.5}, {17.0, 12.0}, {9.5, 16.5}}));
    else
        painter.drawRect(QRectF(8.5, 8.5, 7, 7));
    return image;
}
}  // namespace

QImage IconPicture(unsigned iconId)
{
    switch (iconId) {
    case kMapWindowIcon: return MapWindowIcon();
    case kRouteBeginIcon: return RouteMarkIcon(true);
    case kRouteEndIcon: return RouteMarkIcon(false);
    default: return QImage();
    }
}

}  // namespace icons
