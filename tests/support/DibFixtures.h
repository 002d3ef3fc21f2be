#pragma once
// Packed DIB blocks made in tests: a size, a depth, a colour table and a pixel per (x, y).

#include "afx/core/GlobalMemory.h"
#include "afx/gdi/DibLayout.h"
#include "afx/gdi/DibPixels.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace dibtest {

// pixel(x, y) gives a palette index up to 8 bits, else 0x00RRGGBB (16 bits keep its top 5 bits
// per channel). Rows are counted from the top.
inline HGLOBAL MakeDib(int width, int height, int bits, const std::vector<RGBQUAD>& palette,
                       const std::function<std::uint32_t(int x, int y)>& pixel)
{
    const std::optional<afx::DibGeometry> geometry = afx::DibGeometryFor(width, height, bits);
    if (!geometry)
        return nullptr;
    HGLOBAL dib = afx::AllocateDib(*geometry);
    void* block = GlobalLock(dib);
    for (std::size_t i = 0; i < palette.size() && i < static_cast<std::size_t>(geometry->colours); ++i)
        afx::DibColours(block)[i] = palette[i];
    for (int y = 0; y < height; ++y) {
        BYTE* row = afx::DibRow(block, *geometry, y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = pixel(x, y);
            // 16 bits: the colour's top five bits of each channel, 5-5-5.
            const std::uint32_t stored =
                bits == 16 ? (v >> 19 & 0x1F) << 10 | (v >> 11 & 0x1F) << 5 | (v >> 3 & 0x1F) : v;
            afx::SetDibPixel(row, bits, x, stored);
        }
    }
    GlobalUnlock(dib);
    return dib;
}

inline afx::DibGeometry GeometryOf(HGLOBAL dib)
{
    const std::optional<afx::DibGeometry> geometry = afx::ReadDibGeometry(GlobalLock(dib), GlobalSize(dib));
    GlobalUnlock(dib);
    return geometry.value_or(afx::DibGeometry{});
}

// The colour (0x00RRGGBB) of a pixel, rows counted from the top.
inline std::uint32_t ColourAt(HGLOBAL dib, int x, int y)
{
    const afx::DibGeometry geometry = GeometryOf(dib);
    const void* block = GlobalLock(dib);
    std::uint32_t colour = 0;
    afx::ReadDibRow(afx::DibRow(block, geometry, y), geometry.bits, afx::DibColours(block), geometry.colours, x, 1,
                    &colour);
    GlobalUnlock(dib);
    return colour;
}

// A grey ramp of 2^bits entries (an 8-bit one for deeper images is never read).
inline std::vector<RGBQUAD> GreyPalette(int entries)
{
    std::vector<RGBQUAD> palette(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const BYTE level = static_cast<BYTE>(entries > 1 ? i * 255 / (entries - 1) : 0);
        palette[static_cast<std::size_t>(i)] = RGBQUAD{level, level, level, 0};
    }
    return palette;
}

// Owns a block for the length of a test.
struct DibHolder {
    HGLOBAL dib = nullptr;
    explicit DibHolder(HGLOBAL block) : dib(block) {}
    ~DibHolder() { GlobalFree(dib); }
    DibHolder(const DibHolder&) = delete;
    DibHolder& operator=(const DibHolder&) = delete;
};

}  // namespace dibtest
