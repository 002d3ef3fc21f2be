#pragma once
// Colours of DIB pixels, for code that converts or draws rows of a packed DIB.

#include "afx/gdi/DibTypes.h"

#include <cstdint>

namespace afx {

// The colours of count pixels of one row, from pixel x on, as 0x00RRGGBB. Up to 8 bits a pixel
// is an index into the colour table of paletteEntries entries (an index beyond them reads as
// black; the leftmost pixel is in the most significant bits); 16 bits are 5-5-5 (each channel
// shifted up, as x << 3); 24 bits are blue, green, red; 32 bits 0x??RRGGBB.
void ReadDibRow(const BYTE* row, int bits, const RGBQUAD* palette, int paletteEntries, int x, int count,
                std::uint32_t* out);

// A pixel as stored: the palette index up to 8 bits (the leftmost pixel in the most significant
// bits), the 16-bit word, the 24 bits of blue, green and red as 0x00RRGGBB, the 32-bit word.
[[nodiscard]] std::uint32_t GetDibPixel(const BYTE* row, int bits, int x);
void SetDibPixel(BYTE* row, int bits, int x, std::uint32_t value);

[[nodiscard]] constexpr std::uint32_t RgbOf(const RGBQUAD& colour)
{
    return static_cast<std::uint32_t>(colour.rgbRed) << 16 | static_cast<std::uint32_t>(colour.rgbGreen) << 8 |
           colour.rgbBlue;
}

}  // namespace afx
