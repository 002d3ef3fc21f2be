/*
 * Tests whether a box is small enough to be a dot, and blends a colour into the pixel under its
 * centre. Draw keeps the surface of the last painter it was given, so that painter's transform,
 * clip and opacity must stay as they were between calls.
 */
#include "molib/render/PixelDots.h"

#include "molib/data/table/FeatureBox.h"
#include "molib/geometry/MapTransform.h"

#include <QColor>
#include <QPainter>

namespace moLib {

bool PixelDots::IsDot(const FeatureBox& box) const
{
    const double width = m_transform->ToPixelX(box.maxX) - m_transform->ToPixelX(box.minX);
    // y grows upwards on the map and downwards in pixels.
    const double height = m_transform->ToPixelY(box.minY) - m_transform->ToPixelY(box.maxY);
    // Exactly one pixel wide or high is no dot, nor is a box with NaN sides, as the comparisons
    // then fail.
    return width < 1 && height < 1;
}

bool PixelDots::Draw(QPainter& painter, const FeatureBox& box, double rowOffset, const std::optional<QColor>& colour)
{
    if (&painter != m_painter) {
        m_painter = &painter;
        m_surface = RasterSurface::Of(painter);
    }
    // Checked before the colour, so true always means that nothing is left to draw.
    if (!m_surface)
        return false;
    if (!colour)
        return true;
    const double x = m_transform->ToPixelX((box.minX + box.maxX) / 2) + m_surface->dx;
    const double y = m_transform->ToPixelY((box.minY + box.maxY) / 2) - rowOffset + m_surface->dy;
    // Written as a negation so that NaN is turned away too. Past it x and y are not negative, and
    // the casts round down: 12.7 lies in pixel 12.
    if (!(x >= 0 && x < m_surface->width && y >= 0 && y < m_surface->height))
        return true;
    QRgb& pixel = m_surface->bits[static_cast<long>(y) * m_surface->stride + static_cast<long>(x)];
    // Source over, as the painter would lay the colour on.
    const QRgb source = qPremultiply(colour->rgba());
    const int rest = 255 - qAlpha(source);
    // Adding 127 rounds to the nearest: d = 200 and rest = 127 give 25527 / 255 = 100.
    const auto over = [&](int s, int d) { return s + (d * rest + 127) / 255; };
    pixel = qRgba(over(qRed(source), qRed(pixel)), over(qGreen(source), qGreen(pixel)),
                  over(qBlue(source), qBlue(pixel)), over(qAlpha(source), qAlpha(pixel)));
    return true;
}

}  // namespace moLib
