/*
 * Converts between packed pixel storage and plain integers within a single row. ReadDibRow fetches
 * each stored value through GetDibPixel, then makes a colour of it by palette lookup up to 8 bits
 * and by bit arithmetic above. SetDibPixel mirrors GetDibPixel and takes stored values, not
 * colours. Nothing here checks x against the row's length, so the caller keeps it in range.
 */
#include "afx/gdi/DibPixels.h"

namespace afx {
namespace {

std::uint32_t Indexed(const RGBQUAD* palette, int entries, unsigned index)
{
    // A null palette reads as black too.
    return palette && index < static_cast<unsigned>(entries) ? RgbOf(palette[index]) : 0;
}

}  // namespace

std::uint32_t GetDibPixel(const BYTE* row, int bits, int x)
{
    switch (bits) {
    // For x = 10 this takes byte 1 and shifts by 7 - 2 = 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xFu;
    case 8: return row[x];
    case 16: return row[2 * x] | static_cast<std::uint32_t>(row[2 * x + 1]) << 8;
    case 24:
        return row[3 * x] | static_cast<std::uint32_t>(row[3 * x + 1]) << 8 |
               static_cast<std::uint32_t>(row[3 * x + 2]) << 16;
    case 32: {
        const BYTE* p = row + 4 * x;
        return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
               static_cast<std::uint32_t>(p[3]) << 24;
    }
    default: return 0;
    }
}

void SetDibPixel(BYTE* row, int bits, int x, std::uint32_t value)
{
    switch (bits) {
    case 1: {
        const BYTE mask = static_cast<BYTE>(0x80u >> (x & 7));
        // Clears the pixel's own bit before setting it, so its seven neighbours in the byte
        // survive.
        row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~mask) | ((value & 1u) ? mask : 0));
        break;
    }
    case 4: {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0xFu << shift)) | (value & 0xFu) << shift);
        break;
    }
    case 8: row[x] = static_cast<BYTE>(value); break;
    default:
        // Whole-byte depths go low byte first, so a 24-bit 0x00RRGGBB lands as blue, green, red.
        for (int i = 0; i < bits / 8; ++i)
            row[x * (bits / 8) + i] = static_cast<BYTE>(value >> (8 * i));
        break;
    }
}

void ReadDibRow(const BYTE* row, int bits, const RGBQUAD* palette, int paletteEntries, int x, int count,
                std::uint32_t* out)
{
    for (int i = 0; i < count; ++i) {
        const std::uint32_t stored = GetDibPixel(row, bits, x + i);
        switch (bits) {
        case 1:
        case 4:
        case 8: out[i] = Indexed(palette, paletteEntries, stored); break;
        // The low three bits of each channel stay zero, so white, 0x7FFF, becomes 0xF8F8F8.
        case 16: out[i] = ((stored >> 7) & 0xF8u) << 16 | ((stored >> 2) & 0xF8u) << 8 | (stored & 0x1Fu) << 3; break;
        case 24:
        case 32: out[i] = stored & 0xFFFFFFu; break;
        default: out[i] = 0; break;
        }
    }
}

}  // namespace afx
