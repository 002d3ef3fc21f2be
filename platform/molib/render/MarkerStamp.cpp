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

#ifdef __SSE2__
// BlendOver of the two pixels in the low half of target and source, by 16-bit channels: the
// same products and rounding as ByteMul.
inline __m128i BlendTwo(__m128i target, __m128i source)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(source, zero);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), _mm_sub_epi16(_mm_set1_epi16(255), alpha));
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    return _mm_add_epi32(_mm_packus_epi16(t, zero), source);
}
#endif

#ifdef __SSE2__
// BlendTwo of four pixels.
inline __m128i BlendFour(__m128i target, __m128i source)
{
    const __m128i low = BlendTwo(target, source);
    const __m128i high = BlendTwo(_mm_srli_si128(target, 8), _mm_srli_si128(source, 8));
    return _mm_unpacklo_epi64(low, high);
}
#endif

// BlendOver along count pixels.
inline void BlendRow(QRgb* target, const QRgb* source, int count)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128i blended = BlendFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), blended);
    }
    for (; i + 2 <= count; i += 2) {
        const __m128i blended = BlendTwo(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(target + i)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + i)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(target + i), blended);
    }
#endif
    for (; i < count; ++i)
        target[i] = BlendOver(target[i], source[i]);
}

} // namespace

MarkerStamp::MarkerStamp(const QImage& marker) : m_width(marker.width()), m_height(marker.height())
{
    const QImage image = marker.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_visible = {image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != 0)
                m_visible = {std::min(m_visible.left, x), std::min(m_visible.top, y), std::max(m_visible.right, x + 1),
                             y + 1};
        }
    }
    for (int y = m_visible.top; y < m_visible.bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        m_pixels.insert(m_pixels.end(), line + m_visible.left, line + m_visible.right);
    }
}

void MarkerStamp::Blend(const RasterSurface& surface, int x, int y, const PixelBox& clip) const
{
    const PixelBox placed = m_visible.Shifted(x, y);
    const PixelBox drawn = placed.Cut(clip);
    if (drawn.IsEmpty())
        return;
    const int width = m_visible.right - m_visible.left;
    const int count = drawn.right - drawn.left;
    for (int line = drawn.top; line < drawn.bottom; ++line) {
        const QRgb* source = m_pixels.data() + (line - placed.top) * width + (drawn.left - placed.left);
        QRgb* target = surface.bits + line * surface.stride + drawn.left;
        BlendRow(target, source, count);
    }
}

} // namespace moLib
