#include "molib/emf/LogicalUnits.h"

#include "molib/emf/EmfConstants.h"

#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace moLib::emf {

int ToLogical(double devicePixels)
{
    // Far beyond any picture (geometry is cut to a guard first): only sizes such as a huge
    // pen or font get here, and they stay within the file's 32-bit fields.
    constexpr double limit = 1 << 30;
    return static_cast<int>(std::lround(std::clamp(devicePixels * kUnitsPerPixel, -limit, limit)));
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
    return QRect(QPoint(down(logical.left()), down(logical.top())),
                 QPoint(down(logical.right()), down(logical.bottom())));
}

}  // namespace moLib::emf
