#include "molib/render/MarkerStamp.h"

#include "molib/render/RasterSurface.h"

#include <QImage>

#include <algorithm>

namespace moLib {
namespace {

// Each 8-bit channel of x times a / 255, rounded as the raster engine rounds.
inline QRgb ByteMul(QRgb x, std::uint32_t a)
{
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return QRgb(t | (t >> 24));
}

// Source-over of premultiplied pixels; exact for opaque and fully transparent sources too, so
// it needs no branch.
inline QRgb BlendOver(QRgb target, QRgb source)
{
    return source + ByteMul(target, 255 - qAlpha(source));
}

} // namespace

PixelBox PixelBox::Cut(const PixelBox& other) const noexcept
{
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

MarkerStamp::MarkerStamp(const QImage& marker) : m_width(marker.width()), m_height(marker.height())
{
    const QImage image = marker.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_visible = {image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int from = 0, to = image.width();
        while (from < to && line[from] == 0)
            ++from;
        while (to > from && line[to - 1] == 0)
            --to;
        if (from == to)
            continue;
        m_visible = {std::min(m_visible.left, from), std::min(m_visible.top, y), std::max(m_visible.right, to), y + 1};
        // Runs of opaque pixels are copied, the others blended.
        for (int x = from; x < to;) {
            const bool opaque = qAlpha(line[x]) == 255;
            int end = x + 1;
            while (end < to && (qAlpha(line[end]) == 255) == opaque)
                ++end;
            m_runs.push_back({y, x, end - x, static_cast<std::uint32_t>(m_pixels.size()), opaque});
            m_pixels.insert(m_pixels.end(), line + x, line + end);
            x = end;
        }
    }
}

std::optional<std::pair<int, int>> MarkerStamp::Corner(const RasterSurface& surface, double centreX,
                                                       double centreY) const
{
    // The corner QPainter::drawImage is given, translated and rounded to a pixel as the raster
    // engine does.
    const double left = centreX - m_width / 2.0 + surface.dx;
    const double top = centreY - m_height / 2.0 + surface.dy;
    // Also keeps far-off (and non-finite) positions away from the integer conversion.
    if (m_runs.empty()
        || !(left > -m_width - 1.0 && left < surface.width + 1.0 && top > -m_height - 1.0 && top < surface.height + 1.0))
        return std::nullopt;
    const int x = qRound(left);
    const int y = qRound(top);
    if (m_visible.Shifted(x, y).Cut({0, 0, surface.width, surface.height}).IsEmpty())
        return std::nullopt;
    return std::pair(x, y);
}

void MarkerStamp::Blend(const RasterSurface& surface, int x, int y, const PixelBox& clip) const
{
    for (const Run& run : m_runs) {
        const int line = y + run.y;
        if (line < clip.top || line >= clip.bottom)
            continue;
        const int start = x + run.x;
        const int from = std::max(start, clip.left);
        const int to = std::min(start + run.count, clip.right);
        const QRgb* source = m_pixels.data() + run.first + (from - start);
        QRgb* target = surface.bits + line * surface.stride;
        // Runs are a few pixels long: plain loops beat a call to memmove.
        if (run.opaque) {
            for (int px = from; px < to; ++px)
                target[px] = *source++;
        } else {
            for (int px = from; px < to; ++px)
                target[px] = BlendOver(target[px], *source++);
        }
    }
}

} // namespace moLib
