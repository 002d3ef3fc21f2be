#pragma once
// A marker image prepared for stamping into a raster surface many times: only the box of its
// visible pixels is kept, and blended source-over into the scanlines without a branch per pixel.

#include "molib/render/RasterSurface.h"

#include <QtCore/qnumeric.h>
#include <QtGui/qrgb.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QImage;

namespace moLib {

// Pixels [left, right) x [top, bottom).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] bool IsEmpty() const noexcept { return left >= right || top >= bottom; }
    [[nodiscard]] PixelBox Shifted(int x, int y) const noexcept { return {left + x, top + y, right + x, bottom + y}; }
    [[nodiscard]] PixelBox Cut(const PixelBox& other) const noexcept
    {
        return {left > other.left ? left : other.left, top > other.top ? top : other.top,
                right < other.right ? right : other.right, bottom < other.bottom ? bottom : other.bottom};
    }
};

class MarkerStamp {
public:
    // marker: premultiplied ARGB, as the symbol painter makes it.
    explicit MarkerStamp(const QImage& marker);

    // The surface pixel of the marker's top-left corner when it is centred on the painter's
    // pixel (centreX, centreY), placed as QPainter::drawImage places it; nothing when no
    // visible pixel of it lands on the surface.
    [[nodiscard, gnu::always_inline]] std::optional<std::pair<int, int>> Corner(const RasterSurface& surface,
                                                                                double centreX,
                                                                                double centreY) const noexcept;
    // The visible pixels, relative to the corner.
    [[nodiscard]] const PixelBox& Visible() const noexcept { return m_visible; }
    // Blends the marker with its corner at (x, y), as QPainter blends it, inside clip only
    // (clip lies within the surface).
    void Blend(const RasterSurface& surface, int x, int y, const PixelBox& clip) const;
    // Blend of the rows [first, last) of the visible box (counted from its top), for a corner
    // where those rows of Padded lie inside the surface: no cutting, and no pixel handled alone.
    void BlendRows(const RasterSurface& surface, int x, int y, int first, int last) const;
    [[nodiscard]] const PixelBox& Padded() const noexcept { return m_padded; }

private:
    int m_width;
    int m_height;
    PixelBox m_visible;
    // The pixels of m_visible, row by row.
    std::vector<QRgb> m_pixels;
    // Per row of m_visible, its visible pixels widened on the right to whole pairs; the pixels
    // added are transparent and blend to what lies under them.
    struct Run {
        int offset;  // from m_visible.left
        int count;
        int start;  // in m_runPixels
    };
    std::vector<Run> m_runs;
    // The runs' pixels, one run after the other.
    std::vector<QRgb> m_runPixels;
    // m_visible widened to cover every run.
    PixelBox m_padded;
#ifdef __SSE2__
    // Per pair of m_runPixels, 255 minus each pixel's alpha in each of its four 16-bit channels.
    std::vector<std::uint16_t> m_inverseAlpha;
#endif
};

// Always inline: it runs once per point, and a returned optional would go through memory.
inline std::optional<std::pair<int, int>> MarkerStamp::Corner(const RasterSurface& surface, double centreX,
                                                              double centreY) const noexcept
{
    // The corner QPainter::drawImage is given, translated and rounded to a pixel as the raster
    // engine does.
    const double left = centreX - m_width / 2.0 + surface.dx;
    const double top = centreY - m_height / 2.0 + surface.dy;
    // Also keeps far-off (and non-finite) positions away from the integer conversion.
    if (m_visible.IsEmpty() ||
        !(left > -m_width - 1.0 && left < surface.width + 1.0 && top > -m_height - 1.0 && top < surface.height + 1.0))
        return std::nullopt;
    const int x = qRound(left);
    const int y = qRound(top);
    if (m_visible.Shifted(x, y).Cut({0, 0, surface.width, surface.height}).IsEmpty())
        return std::nullopt;
    return std::pair(x, y);
}

}  // namespace moLib
