/*
 * Maps points to pixels and strings them into subpaths, with m_open telling whether the next point
 * draws a line or starts anew. The transform is held by reference and must outlive the builder.
 */
#include "molib/render/PixelPathBuilder.h"

#include "molib/geometry/MapTransform.h"

#include <cmath>

namespace moLib {

PixelPathBuilder::PixelPathBuilder(const MapTransform& transform) : m_transform(transform)
{
    m_path.setFillRule(Qt::OddEvenFill);
}

void PixelPathBuilder::Add(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        m_open = false;
        return;
    }
    const QPointF pixel(m_transform.ToPixelX(x), m_transform.ToPixelY(y));
    if (m_open) {
        m_path.lineTo(pixel);
    }
    else {
        m_path.moveTo(pixel);
        m_open = true;
    }
}

void PixelPathBuilder::EndPart(bool closed)
{
    // After a non-finite last point no run is open, so nothing is closed.
    if (closed && m_open)
        m_path.closeSubpath();
    m_open = false;
}

}  // namespace moLib
