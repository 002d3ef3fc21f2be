/*
 * Builds a chain of ever smaller images as drawings ask for them. LevelFor walks down from the
 * full image and has MakeReduced supply each next level; that one averages the last level made
 * through Halved, whose result LevelImage places in the spare block or in memory of its own. The
 * chain, the spare block and the end flag change under the lock LevelFor holds, so MakeReduced
 * relies on its caller having taken it.
 */
#include "molib/data/raster/RasterPyramid.h"

#include "molib/core/DrawingThreads.h"

#include <algorithm>
#include <cstdint>

namespace moLib {
namespace {

// The mean of four pixels, each channel rounded; premultiplied pixels average correctly.
QRgb Mean(QRgb a, QRgb b, QRgb c, QRgb d)
{
    // Two channels are summed at once, each in 16 bits: four times 255 plus 2 is 1022, so no sum
    // carries into its neighbour. Adding 2 before the shift rounds: 1, 2, 2, 2 gives 9 >> 2 = 2.
    constexpr std::uint32_t evenChannels = 0x00FF00FF;
    const std::uint32_t low =
        ((a & evenChannels) + (b & evenChannels) + (c & evenChannels) + (d & evenChannels) + 0x00020002) >> 2 &
        evenChannels;
    const std::uint32_t high = (((a >> 8) & evenChannels) + ((b >> 8) & evenChannels) + ((c >> 8) & evenChannels) +
                                ((d >> 8) & evenChannels) + 0x00020002) >>
                                   2 &
                               evenChannels;
    return low | high << 8;
}

// A level image of that size, in spare memory while it lasts.
QImage LevelImage(int width, int height, QImage::Format format, LevelMemory& spare)
{
    constexpr std::uintptr_t alignment = 64;
    const qsizetype rowBytes = qsizetype{width} * static_cast<qsizetype>(sizeof(QRgb));
    const std::size_t bytes = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
    const auto start = reinterpret_cast<std::uintptr_t>(spare.bytes);
    const std::uintptr_t aligned = (start + alignment - 1) / alignment * alignment;
    // The skipped bytes are checked first, as the unsigned subtraction after it would wrap if they
    // exceeded the size.
    if (!spare.bytes || aligned - start > spare.size || spare.size - (aligned - start) < bytes)
        return QImage(width, height, format);
    // The image's cleanup deletes this copy of the owner, so the block outlives the pyramid's own
    // hold on it.
    auto* keep = new std::shared_ptr<void>(spare.owner);
    QImage image(
        reinterpret_cast<uchar*>(aligned), width, height, rowBytes, format,
        [](void* held) { delete static_cast<std::shared_ptr<void>*>(held); }, keep);
    spare.size -= aligned - start + bytes;
    spare.bytes += aligned - start + bytes;
    return image;
}

// Each pixel the mean of a 2 x 2 block; an odd last column or row averages its pixels with
// themselves. Rows are shared among the drawing threads.
QImage Halved(const QImage& source, LevelMemory& spare)
{
    QImage half = LevelImage((source.width() + 1) / 2, (source.height() + 1) / 2, source.format(), spare);
    if (half.isNull())
        return half;
    // Taken once, before the threads start, because bits() may detach a shared image.
    uchar* const bits = half.bits();
    const int lastX = source.width() - 1, lastY = source.height() - 1;
    const std::size_t pixels = static_cast<std::size_t>(half.width()) * static_cast<std::size_t>(half.height());
    ForDrawingRanges(
        static_cast<std::size_t>(half.height()), DrawingPartsFor(pixels), [&](std::size_t begin, std::size_t end, int) {
            for (std::size_t y = begin; y < end; ++y) {
                const int top = static_cast<int>(2 * y);
                const auto* upper = reinterpret_cast<const QRgb*>(source.constScanLine(top));
                const auto* lower = reinterpret_cast<const QRgb*>(source.constScanLine(std::min(top + 1, lastY)));
                auto* to = reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * half.bytesPerLine());
                for (int x = 0; x < half.width(); ++x) {
                    const int left = 2 * x, right = std::min(left + 1, lastX);
                    to[x] = Mean(upper[left], upper[right], lower[left], lower[right]);
                }
            }
        });
    return half;
}

}  // namespace

// Both formats have 32 bits per pixel, which Mean and the row size in LevelImage depend on.
RasterPyramid::RasterPyramid(const QImage& image, LevelMemory spare)
    : m_full(
          image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)),
      m_spare(std::move(spare))
{}

bool RasterPyramid::MakeReduced(std::size_t index) const
{
    if (index < m_reduced.size())
        return true;
    if (!m_allMade) {
        const QImage& last = m_reduced.empty() ? m_full : m_reduced.back();
        // Out of memory, the levels made so far serve.
        QImage next = last.width() > 1 && last.height() > 1 ? Halved(last, m_spare) : QImage();
        if (!next.isNull()) {
            m_reduced.push_back(std::move(next));
            return true;
        }
        // Also set when memory ran out, so a failed level is not tried again.
        m_allMade = true;
        m_spare = {};  // the levels in it keep it
    }
    return false;
}

RasterPyramid::Level RasterPyramid::LevelFor(double scale) const
{
    const std::lock_guard lock(m_lock);
    std::size_t level = 0;
    double shrink = 1.0;
    // For a scale of 0.2, reach goes 0.2, 0.4, 0.8: level 2 is returned with shrink 0.25. The
    // negated test also sends NaN down to the smallest level, and for zero only MakeReduced ends
    // the loop.
    for (double reach = scale; !(reach >= 0.5) && MakeReduced(level); reach *= 2) {
        ++level;
        shrink /= 2;
    }
    return {level == 0 ? m_full : m_reduced[level - 1], shrink};
}

}  // namespace moLib
