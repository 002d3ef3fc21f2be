/*
 * Encodes a DIB into a byte string as a PCX file: a 128-byte header, then the rows in order with
 * each plane's line run-length coded, then a 256-colour table for indexed pictures not stored at
 * one bit. Except in the one-bit case, a row is first unpacked to one value per pixel and then
 * split into planes.
 */
#include "pictolib/internal/PcxEncoder.h"

#include "afx/gdi/DibPixels.h"

#include <algorithm>
#include <vector>

namespace pictolib {
namespace {

// The header stores each side less one in 16 bits, so 65536 becomes 65535, the largest word.
constexpr int kMostSide = 65536;
constexpr std::size_t kHeaderBytes = 128;
constexpr unsigned char kRunFlag = 0xC0;
// A count byte has its top two bits set, which leaves six for the count: at most 63.
constexpr unsigned kLongestRun = 63;
constexpr int kVgaColours = 256;

// Low byte first: 640 is stored as 80 02. The string must already reach past at + 1.
void PutWord(std::string& bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

// One plane's line: runs of equal bytes, a lone byte written as itself unless it could be read
// as a run count.
void PutRuns(std::string& bytes, const std::vector<unsigned char>& line)
{
    for (std::size_t at = 0; at < line.size();) {
        const unsigned char value = line[at];
        std::size_t run = 1;
        // A run of 100 equal bytes is cut into 63 and 37, written as FF and E5, each followed by
        // the value.
        while (at + run < line.size() && line[at + run] == value && run < kLongestRun)
            ++run;
        // Five bytes of 20 become C5 20. A lone C1 becomes C1 C1, since a reader would take it
        // bare as a count of one.
        if (run > 1 || (value & kRunFlag) == kRunFlag)
            bytes += static_cast<char>(kRunFlag | run);
        bytes += static_cast<char>(value);
        at += run;
    }
}

// Readers take a one-bit PCX as black and white whatever its header's colours say.
bool IsBlackAndWhite(const RGBQUAD* colours)
{
    return afx::RgbOf(colours[0]) == 0 && afx::RgbOf(colours[1]) == 0xFFFFFF;
}

}  // namespace

bool EncodePcx(const void* block, const afx::DibGeometry& geometry, std::string& bytes)
{
    if (geometry.width > kMostSide || geometry.height > kMostSide)
        return false;
    const RGBQUAD* colours = afx::DibColours(block);
    const int bits = geometry.bits;
    // A one-bit image in other colours goes out at eight bits with a palette, which keeps its
    // colours.
    const bool oneBit = bits == 1 && IsBlackAndWhite(colours);
    const bool indexed = bits <= 8;
    const int planes = indexed ? 1 : 3;
    const int planeBits = oneBit ? 1 : 8;
    // Rounded up to an even number of bytes: 10 pixels at one bit give 25 / 16 * 2 = 2 bytes, and
    // 5 pixels at eight bits give 55 / 16 * 2 = 6.
    const std::size_t lineBytes = (static_cast<std::size_t>(geometry.width) * planeBits + 15) / 16 * 2;

    bytes.assign(kHeaderBytes, '\0');
    bytes[0] = 0x0A;  // manufacturer
    bytes[1] = 5;  // version
    bytes[2] = 1;  // run-length encoding
    bytes[3] = static_cast<char>(planeBits);
    PutWord(bytes, 8, static_cast<unsigned>(geometry.width - 1));
    PutWord(bytes, 10, static_cast<unsigned>(geometry.height - 1));
    PutWord(bytes, 12, 72);
    PutWord(bytes, 14, 72);
    if (oneBit)
        std::fill_n(bytes.begin() + 19, 3, '\xFF');  // header colour 1: white
    bytes[65] = static_cast<char>(planes);
    PutWord(bytes, 66, static_cast<unsigned>(lineBytes));
    PutWord(bytes, 68, 1);  // colour palette

    std::vector<unsigned char> line(lineBytes);
    std::vector<std::uint32_t> values(static_cast<std::size_t>(geometry.width));
    for (int row = 0; row < geometry.height; ++row) {
        const BYTE* pixels = afx::DibRow(block, geometry, row);
        if (oneBit) {
            std::fill(line.begin(), line.end(), 0);
            std::copy_n(pixels, (geometry.width + 7) / 8, line.begin());
            PutRuns(bytes, line);
            continue;
        }
        // Indices widened to a byte each, or colours split into red, green and blue planes.
        if (indexed) {
            for (int x = 0; x < geometry.width; ++x)
                values[static_cast<std::size_t>(x)] = afx::GetDibPixel(pixels, bits, x);
        }
        else {
            afx::ReadDibRow(pixels, bits, nullptr, 0, 0, geometry.width, values.data());
        }
        for (int plane = 0; plane < planes; ++plane) {
            // Red lies in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so the shifts are
            // 16, 8 and 0; the cast drops the bits above. 0x112233 gives 11, 22 and 33.
            const int shift = indexed ? 0 : 16 - 8 * plane;
            std::fill(line.begin(), line.end(), 0);
            for (int x = 0; x < geometry.width; ++x)
                line[static_cast<std::size_t>(x)] =
                    static_cast<unsigned char>(values[static_cast<std::size_t>(x)] >> shift);
            PutRuns(bytes, line);
        }
    }
    if (indexed && !oneBit) {
        // Readers look for this marker 769 bytes before the end of the file, so the table must be
        // full and nothing may follow it.
        bytes += '\x0C';
        for (int i = 0; i < kVgaColours; ++i) {
            // Entries beyond the image's own colours are filled with black.
            const RGBQUAD colour = i < geometry.colours ? colours[i] : RGBQUAD{};
            bytes += static_cast<char>(colour.rgbRed);
            bytes += static_cast<char>(colour.rgbGreen);
            bytes += static_cast<char>(colour.rgbBlue);
        }
    }
    return true;
}

}  // namespace pictolib
