#include "molib/data/raster/RasterPyramid.h"

#include <algorithm>

namespace moLib {

RasterPyramid::RasterPyramid(const QImage& image)
{
    m_levels.push_back(image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                     : QImage::Format_RGB32));
}

const QImage& RasterPyramid::LevelFor(double scale)
{
    // More halvings than a 2^31-pixel side allows are never needed.
    constexpr std::size_t maxLevels = 32;
    std::size_t level = 0;
    for (double reach = scale; !(reach >= 0.5) && level < maxLevels; reach *= 2)
        ++level;
    while (m_levels.size() <= level) {
        const QImage& last = m_levels.back();
        if (last.width() <= 1 || last.height() <= 1)
            break;
        m_levels.push_back(last.scaled(std::max(1, last.width() / 2), std::max(1, last.height() / 2),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return m_levels[std::min(level, m_levels.size() - 1)];
}

} // namespace moLib
