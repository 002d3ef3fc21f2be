/*
 * Turns a marker image into pixel tables once, so that each later stamp only has to scale and add.
 * The constructor finds the visible box and stores its pixels twice: as whole rows for Blend,
 * which can cut them at any side, and as even-length runs for BlendRows, which leaves out rows but
 * never part of one. Both follow the arithmetic of BlendOver, on one, two or four pixels at a
 * time, so they give equal results. Stamping only reads the tables.
 */
#include "molib/render/MarkerStamp.h"

#include "molib/render/RasterSurface.h"

#include <QImage>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace moLib {
namespace {

// Each 8-bit channel of x times a / 255, rounded as the raster engine rounds.
inline QRgb ByteMul(QRgb x, std::uint32_t a)
{
    // Spreads the four channels over 16-bit lanes of one 64-bit word, so that one multiplication
    // scales them all. For a up to 255 no lane spills into the next: 255 * 255 + 254 + 128 is
    // 65407.
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    // Adding t / 256 and a half turns the shift by 8 into a rounded division by 255: 200 * 128 =
    // 25600, plus 100 and 128 is 25828, which shifts down to 100.
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return QRgb(t | (t >> 24));
}

// Source-over of premultiplied pixels; exact for opaque and fully transparent sources too, so
// it needs no branch.
inline QRgb BlendOver(QRgb target, QRgb source)
{
    // A premultiplied channel is at most its alpha and the scaled target at most 255 minus that
    // alpha, so the plain addition carries nothing from one channel into the next.
    return source + ByteMul(target, 255 - qAlpha(source));
}

#ifdef __SSE2__
// 255 minus the alpha of the two pixels in the low half of pixels, in each of their 16-bit
// channels.
inline __m128i InverseAlphaOfTwo(__m128i pixels)
{
    const __m128i wide = _mm_unpacklo_epi8(pixels, _mm_setzero_si128());
    // Alpha is the highest of a pixel's four lanes; the shuffles copy it over the other three.
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_sub_epi16(_mm_set1_epi16(255), alpha);
}

// Each 16-bit channel of wide times inverse / 255: the same products and rounding as ByteMul.
inline __m128i ScaleWide(__m128i wide, __m128i inverse)
{
    // The low 16 bits hold the whole product, as both factors are at most 255.
    const __m128i t = _mm_mullo_epi16(wide, inverse);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// BlendOver of the two pixels in the low half of target and source, inverse being
// InverseAlphaOfTwo(source).
inline __m128i BlendTwo(__m128i target, __m128i source, __m128i inverse)
{
    const __m128i scaled = ScaleWide(_mm_unpacklo_epi8(target, _mm_setzero_si128()), inverse);
    return _mm_add_epi32(_mm_packus_epi16(scaled, _mm_setzero_si128()), source);
}

// BlendOver of four pixels, low and high the inverse alphas of the source's two halves.
inline __m128i BlendFour(__m128i target, __m128i source, __m128i low, __m128i high)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i scaled = _mm_packus_epi16(ScaleWide(_mm_unpacklo_epi8(target, zero), low),
                                            ScaleWide(_mm_unpackhi_epi8(target, zero), high));
    return _mm_add_epi32(scaled, source);
}

inline __m128i Load(const QRgb* pixels)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

inline __m128i LoadTwo(const QRgb* pixels)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
}
#endif

// BlendOver along count pixels.
inline void BlendRow(QRgb* target, const QRgb* source, int count)
{
    // The loops share i, so each goes on where the one before stopped: 7 pixels are done as 4, 2
    // and 1.
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = Load(source + i);
        const __m128i blended = BlendFour(Load(target + i), pixels, InverseAlphaOfTwo(pixels),
                                          InverseAlphaOfTwo(_mm_srli_si128(pixels, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), blended);
    }
    for (; i + 2 <= count; i += 2) {
        const __m128i pixels = LoadTwo(source + i);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(target + i),
                         BlendTwo(LoadTwo(target + i), pixels, InverseAlphaOfTwo(pixels)));
    }
#endif
    for (; i < count; ++i)
        target[i] = BlendOver(target[i], source[i]);
}

}  // namespace

MarkerStamp::MarkerStamp(const QImage& marker) : m_width(marker.width()), m_height(marker.height())
{
    const QImage image = marker.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Starts inside out, so the first visible pixel sets every side. An image without one keeps
    // left >= right, which IsEmpty reports, and the row loop below then stores nothing.
    m_visible = {image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A premultiplied pixel of zero alpha has zero colour too, so comparing the whole
            // value tests visibility. Rows come in rising order, so bottom needs no max.
            if (line[x] != 0)
                m_visible = {std::min(m_visible.left, x), std::min(m_visible.top, y), std::max(m_visible.right, x + 1),
                             y + 1};
        }
    }
    for (int y = m_visible.top; y < m_visible.bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        m_pixels.insert(m_pixels.end(), line + m_visible.left, line + m_visible.right);
        // The row's run from its first to its last visible pixel, made even on the right.
        int first = m_visible.right;
        // Stays below first in a row without visible pixels, which then gets a run of count 0.
        int last = m_visible.left - 1;
        for (int x = m_visible.left; x < m_visible.right; ++x) {
            if (line[x] != 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        // Rounds the length up to even: first 3 and last 5 give 4 pixels, first 3 and last 4 give
        // 2.
        const int count = last < first ? 0 : (last - first + 2) / 2 * 2;
        // Taken before the row's pixels are added. Each count is even, so start is even too and
        // the inverse alphas can be stored pair by pair.
        m_runs.push_back({first - m_visible.left, count, static_cast<int>(m_runPixels.size())});
        // The added pixel can lie one past the image's right edge, where the line must not be
        // read.
        for (int x = first; x < first + count; ++x)
            m_runPixels.push_back(x < image.width() ? line[x] : 0);
    }
    // Grows by one column at most, and only on the right.
    m_padded = m_visible;
    for (const Run& run : m_runs)
        m_padded.right = std::max(m_padded.right, m_visible.left + run.offset + run.count);
#ifdef __SSE2__
    // Four 16-bit values per pixel, so the pair at pixel i fills the 16 bytes from element i * 4.
    m_inverseAlpha.resize(m_runPixels.size() * 4);
    for (std::size_t i = 0; i < m_runPixels.size(); i += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_inverseAlpha.data() + i * 4),
                         InverseAlphaOfTwo(LoadTwo(m_runPixels.data() + i)));
#endif
}

// Works at any position, as the placed box is cut to clip before a pointer is formed.
void MarkerStamp::Blend(const RasterSurface& surface, int x, int y, const PixelBox& clip) const
{
    const PixelBox placed = m_visible.Shifted(x, y);
    const PixelBox drawn = placed.Cut(clip);
    if (drawn.IsEmpty())
        return;
    const int width = m_visible.right - m_visible.left;
    const int count = drawn.right - drawn.left;
    for (int line = drawn.top; line < drawn.bottom; ++line) {
        // Skips the rows and columns that were cut off: with placed.top at -2 and drawing from row
        // 0, reading starts at the box's third row.
        const QRgb* source = m_pixels.data() + (line - placed.top) * width + (drawn.left - placed.left);
        QRgb* target = surface.bits + line * surface.stride + drawn.left;
        BlendRow(target, source, count);
    }
}

// The caller must keep to Padded rather than Visible, because a run's added pixel is read from the
// surface and written back as well.
void MarkerStamp::BlendRows(const RasterSurface& surface, int x, int y, int first, int last) const
{
    QRgb* row = surface.bits + (y + m_visible.top + first) * surface.stride + x + m_visible.left;
    for (int line = first; line < last; ++line, row += surface.stride) {
        const Run& run = m_runs[static_cast<std::size_t>(line)];
        QRgb* target = row + run.offset;
        const QRgb* source = m_runPixels.data() + run.start;
#ifdef __SSE2__
        // run.start counts pixels, and each has four inverse alphas. One vector covers two pixels,
        // hence two vectors per step of four.
        const auto* inverse = reinterpret_cast<const __m128i*>(m_inverseAlpha.data() + run.start * 4);
        int i = 0;
        for (; i + 4 <= run.count; i += 4, inverse += 2)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(target + i),
                BlendFour(Load(target + i), Load(source + i), _mm_loadu_si128(inverse), _mm_loadu_si128(inverse + 1)));
        // Counts are even, so either nothing or exactly one pair is left.
        if (i < run.count)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(target + i),
                             BlendTwo(LoadTwo(target + i), LoadTwo(source + i), _mm_loadu_si128(inverse)));
#else
        BlendRow(target, source, run.count);
#endif
    }
}

}  // namespace moLib
