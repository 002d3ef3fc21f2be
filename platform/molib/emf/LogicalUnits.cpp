#include "molib/emf/LogicalUnits.h"

#include "molib/emf/EmfConstants.h"

#include <QPolygonF>
#include <QRectF>

#include <cmath>

namespace moLib::emf {

int ToLogical(double devicePixels)
{
    return static_cast<int>(std::lround(devicePixels * kUnitsPerPixel));
}

QPolygon ToLogical(const QPolygonF& device)
{
    QPolygon logical;
    logical.reserve(device.size());
    for (const QPointF& point : device)
        logical << QPoint(ToLogical(point.x()), ToLogical(point.y()));
    return logical;
}

QRect ToLogical(const QRectF& device)
{
    const QPoint topLeft(ToLogical(device.left()), ToLogical(device.top()));
    const QPoint farCorner(ToLogical(device.right()), ToLogical(device.bottom()));
    return QRect(topLeft, farCorner - QPoint(1, 1));
}

QRect DeviceBounds(const QRect& logical)
{
    const auto down = [](int units) { return static_cast<int>(std::floor(units / double(kUnitsPerPixel))); };
    return QRect(QPoint(down(logical.left()), down(logical.top())), QPoint(down(logical.right()), down(logical.bottom())));
}

} // namespace moLib::emf
