#pragma once
// Sizes inside a packed DIB block (DibTypes.h), computed in checked 64-bit arithmetic: a size
// that a header claims is used only when it fits. Plain integers only, so that code which
// cannot see the window layer's types (codec glue) can use it too.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace afx {

// The largest block: its size and its pixel size are 32-bit fields of the headers.
constexpr std::uint64_t kMaxDibBytes = 0xFFFFFFFFu;
// BITMAPFILEHEADER and BITMAPINFOHEADER.
constexpr std::size_t kDibHeaderBytes = 14 + 40;
constexpr std::size_t kDibColourBytes = 4;  // one RGBQUAD

struct DibGeometry {
    int width = 0;
    int height = 0;
    int bits = 0;  // 1, 4, 8, 16 (5-5-5), 24 or 32 per pixel
    int colours = 0;  // entries of the colour table: 2^bits up to 8 bits, none above
    std::size_t rowBytes = 0;
    std::size_t pixelBytes = 0;

    [[nodiscard]] std::size_t PaletteBytes() const { return static_cast<std::size_t>(colours) * kDibColourBytes; }
    [[nodiscard]] std::size_t PixelOffset() const { return kDibHeaderBytes + PaletteBytes(); }
    [[nodiscard]] std::size_t TotalBytes() const { return PixelOffset() + pixelBytes; }
};

[[nodiscard]] bool IsDibBitCount(int bits);
// Bytes of one row, padded to 4; nullopt for a width that is not positive or too large.
[[nodiscard]] std::optional<std::size_t> DibRowBytes(int bits, std::int64_t width);
// The geometry of a bottom-up DIB of that size and depth; nullopt when a side is not positive,
// the depth is not a DIB depth or the block would be larger than kMaxDibBytes.
[[nodiscard]] std::optional<DibGeometry> DibGeometryFor(std::int64_t width, std::int64_t height, int bits);

}  // namespace afx
