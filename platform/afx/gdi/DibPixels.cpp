#include "afx/gdi/DibPixels.h"

namespace afx {
namespace {

std::uint32_t Indexed(const RGBQUAD* palette, int entries, unsigned index)
{
    return palette && index < static_cast<unsigned>(entries) ? RgbOf(palette[index]) : 0;
}

}  // namespace

void ReadDibRow(const BYTE* row, int bits, const RGBQUAD* palette, int paletteEntries, int x, int count,
                std::uint32_t* out)
{
    for (int i = 0; i < count; ++i) {
        const int at = x + i;
        switch (bits) {
        case 1: out[i] = Indexed(palette, paletteEntries, (row[at >> 3] >> (7 - (at & 7))) & 1u); break;
        case 4: out[i] = Indexed(palette, paletteEntries, (row[at >> 1] >> ((at & 1) ? 0 : 4)) & 0xFu); break;
        case 8: out[i] = Indexed(palette, paletteEntries, row[at]); break;
        case 16: {
            const unsigned w = row[2 * at] | static_cast<unsigned>(row[2 * at + 1]) << 8;
            out[i] = ((w >> 7) & 0xF8u) << 16 | ((w >> 2) & 0xF8u) << 8 | (w & 0x1Fu) << 3;
            break;
        }
        case 24: {
            const BYTE* p = row + 3 * at;
            out[i] = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
            break;
        }
        case 32: {
            const BYTE* p = row + 4 * at;
            out[i] = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
            break;
        }
        default: out[i] = 0; break;
        }
    }
}

}  // namespace afx
