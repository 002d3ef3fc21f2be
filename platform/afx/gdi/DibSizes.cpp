/*
 * Computes the row, pixel and total sizes of a DIB and refuses those that cannot fit in a block.
 * DibGeometryFor starts with DibRowBytes, which rejects bad depths and widths, so its own
 * multiplication works on bounded factors. An empty result is the one sign of failure, and no
 * partly filled geometry gets out.
 */
#include "afx/gdi/DibSizes.h"

namespace afx {

bool IsDibBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::optional<std::size_t> DibRowBytes(int bits, std::int64_t width)
{
    // Beyond this no row of any depth fits in a block.
    constexpr std::int64_t widestRow = static_cast<std::int64_t>(kMaxDibBytes);
    if (!IsDibBitCount(bits) || width <= 0 || width > widestRow)
        return std::nullopt;
    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits);
    // Rounds up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
    // words, 32 bytes.
    const std::uint64_t bytes = (rowBits + 31) / 32 * 4;
    if (bytes > kMaxDibBytes)
        return std::nullopt;
    return static_cast<std::size_t>(bytes);
}

std::optional<DibGeometry> DibGeometryFor(std::int64_t width, std::int64_t height, int bits)
{
    const std::optional<std::size_t> rowBytes = DibRowBytes(bits, width);
    if (!rowBytes || width > INT32_MAX || height <= 0 || height > INT32_MAX)
        return std::nullopt;
    DibGeometry geometry;
    geometry.width = static_cast<int>(width);
    geometry.bits = bits;
    geometry.colours = bits <= 8 ? 1 << bits : 0;
    geometry.rowBytes = *rowBytes;
    // Both factors are below 2^32, so the product fits in 64 bits.
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(*rowBytes) * static_cast<std::uint64_t>(height);
    // PixelOffset depends on colours, so that field must be set before this test. The offset is at
    // most 1078, so the subtraction cannot wrap.
    if (pixelBytes > kMaxDibBytes - geometry.PixelOffset())
        return std::nullopt;
    geometry.height = static_cast<int>(height);
    geometry.pixelBytes = static_cast<std::size_t>(pixelBytes);
    return geometry;
}

}  // namespace afx
