#include "bitsym/BitmapPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

namespace bitsym {
namespace {

QImage EmptyPicture()
{
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// An arrow through the picture's centre, its head towards the map angle (degrees counter-clockwise
// from east; the picture's y axis points down).
QImage DrawArrow(double degrees)
{
    QImage image = EmptyPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kPictureSize / 2.0, kPictureSize / 2.0);
    painter.rotate(-degrees);
    const QPolygonF arrow({{7, 0}, {0, -5}, {0, -1.5}, {-6, -1.5}, {-6, 1.5}, {0, 1.5}, {0, 5}});
    painter.setPen(QPen(QColor(20, 20, 90), 1));
    painter.setBrush(QColor(40, 90, 220));
    painter.drawPolygon(arrow);
    return image;
}

// The outline of event icon kind k: circle, square, diamond, triangle, hexagon, star.
QPainterPath IconShape(int kind)
{
    constexpr double r = kPictureSize / 2.0 - 1.5;
    QPainterPath path;
    auto polygon = [&](int corners, double turn, bool star) {
        QPolygonF points;
        const int count = star ? corners * 2 : corners;
        for (int i = 0; i < count; ++i) {
            const double radius = star && i % 2 == 1 ? r * 0.45 : r;
            const double a = turn + i * 2 * std::numbers::pi / count;
            points << QPointF(radius * std::cos(a), radius * std::sin(a));
        }
        path.addPolygon(points);
        path.closeSubpath();
    };
    switch (kind) {
    case 0: path.addEllipse(QPointF(0, 0), r, r); break;
    case 1: path.addRect(-r * 0.85, -r * 0.85, r * 1.7, r * 1.7); break;
    case 2: polygon(4, 0, false); break;
    case 3: polygon(3, -std::numbers::pi / 2, false); break;
    case 4: polygon(6, 0, false); break;
    default: polygon(5, -std::numbers::pi / 2, true); break;
    }
    return path;
}

// Event icons: a shape and a colour picked by the number, so that neighbouring numbers differ in
// both and the first 48 numbers all look different.
QImage DrawEventIcon(int number)
{
    static constexpr std::array<QRgb, 8> kColours = {0xffd32f2f, 0xff388e3c, 0xff1976d2, 0xfff57c00,
                                                     0xff7b1fa2, 0xff00838f, 0xfffbc02d, 0xff5d4037};
    constexpr int kShapes = 6;
    const int index = number - 1;
    QImage image = EmptyPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kPictureSize / 2.0, kPictureSize / 2.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor::fromRgb(kColours[static_cast<std::size_t>(index % kColours.size())]));
    painter.drawPath(IconShape(index / static_cast<int>(kColours.size()) % kShapes));
    return image;
}

}  // namespace

QImage DrawBitmapPicture(int number)
{
    if (number < 1)
        return {};
    if (IsTraceArrow(number))
        return DrawArrow((number - kFirstTraceArrow) * 15.0);
    return DrawEventIcon(number);
}

}  // namespace bitsym
