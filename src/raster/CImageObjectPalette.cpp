// CImageObject: palettes, and the colour tables of palette reduction.
#include "raster/CImageObject.h"

#include "afx/gdi/CDC.h"
#include "afx/gdi/DibPixels.h"
#include "pictolib/Pictolib.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

// Bounds both the logical palettes and the triple buffers on the stack; CreatePaletteFromBitmap
// checks it before those buffers are used.
constexpr int kMostColours = 256;
// 32 x 32 x 32 cells: five bits for each of the three channels.
constexpr int kHistogramCells = 32768;

// A zeroed logical palette of n entries; null when memory runs out.
LogPalettePtr AllocateLogPalette(int n)
{
    // LOGPALETTE already contains one entry, so only n - 1 are added: 256 entries take 8 + 255 x 4
    // = 1028 bytes. The max keeps the size right for an empty palette.
    const std::size_t bytes = sizeof(LOGPALETTE) + static_cast<std::size_t>(std::max(n, 1) - 1) * sizeof(PALETTEENTRY);
    auto* memory = new (std::nothrow) BYTE[bytes]();
    if (!memory)
        return nullptr;
    auto* palette = reinterpret_cast<LOGPALETTE*>(memory);
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(n);
    return LogPalettePtr(palette);
}

// The triples are in the order red, green, blue and RGBQUAD starts with blue, hence the reversed
// indices. The buffer must hold at least that many triples.
std::vector<RGBQUAD> FromTriples(const BYTE (*triples)[3], int colours)
{
    std::vector<RGBQUAD> palette(static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i)
        palette[static_cast<std::size_t>(i)] = RGBQUAD{triples[i][2], triples[i][1], triples[i][0], 0};
    return palette;
}

}  // namespace

LogPalettePtr CImageObject::CreateLogPalette(const RGBQUAD* colours, int n)
{
    // A count outside 1 to 256 gives null just as a null table does, and so does a lack of memory
    // below; callers have to test the result.
    if (!colours || n < 1 || n > kMostColours)
        return nullptr;
    LogPalettePtr palette = AllocateLogPalette(n);
    for (int i = 0; palette && i < n; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    return palette;
}

LogPalettePtr CImageObject::CopyLogPalette(const LOGPALETTE* source)
{
    if (!source)
        return nullptr;
    LogPalettePtr palette = AllocateLogPalette(source->palNumEntries);
    if (palette)
        std::copy_n(source->palPalEntry, source->palNumEntries, palette->palPalEntry);
    return palette;
}

// Brings the palette state in line with the block now held, so it runs after ReplaceDib has set
// depth and colour count. An 8-bit image of 256 colours gets 1024 palette bytes, a 24-bit one 0.
int CImageObject::ProcessPalette()
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    m_nScreenPlanes = screen.GetDeviceCaps(PLANES);
    m_nScreenBits = screen.GetDeviceCaps(BITSPIXEL);
    // The old GDI palette goes first, because CreatePaletteFromDIB attaches a new one to the same
    // object.
    m_Palette.DeleteObject();
    m_nPaletteBytes = m_nBits <= 8 ? m_nColors * static_cast<int>(sizeof(RGBQUAD)) : 0;
    // Only a screen of few colours draws indexed images through a palette.
    if (m_nScreenBits < 16 && m_nBits <= 8 && !CreatePaletteFromDIB())
        return Fail(IMAGE_ERR_NO_PALETTE);
    return 1;
}

BOOL CImageObject::CreatePaletteFromDIB()
{
    if (!m_hDib || m_nColors < 1)
        return FALSE;
    LogPalettePtr palette = CreateLogPalette(afx::DibColours(GlobalLock(m_hDib)), m_nColors);
    GlobalUnlock(m_hDib);
    // GDI copies the entries, so the logical palette can be freed on return.
    return palette && m_Palette.CreatePalette(palette.get());
}

int CImageObject::SetPalette(CDC* dc)
{
    if (!m_hDib)
        return Fail(IMAGE_ERR_NO_IMAGE);
    // On screens of 16 bits or more ProcessPalette makes no GDI palette; unless one was made
    // otherwise, nothing is selected and the call still succeeds.
    if (dc && m_Palette.GetSafeHandle()) {
        dc->SelectPalette(&m_Palette, FALSE);
        dc->RealizePalette();
    }
    return 1;
}

int CImageObject::GetNearestIndex(BYTE red, BYTE green, BYTE blue, const RGBQUAD* palette, int n)
{
    int best = 100000;
    int index = 0;
    for (int i = 0; palette && i < n; ++i) {
        const int dr = palette[i].rgbRed - red, dg = palette[i].rgbGreen - green, db = palette[i].rgbBlue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        // Distance 0 is an exact match and 1 means one channel off by one. The search stops there,
        // so an entry off by one wins over an exact match further on.
        if (distance < 2)
            return i;
        // Of several entries equally near, the first is kept.
        if (distance < best) {
            best = distance;
            index = i;
        }
    }
    return index;
}

std::vector<RGBQUAD> CImageObject::MakeFixedPalette(int colours)
{
    // Each row is red, green, blue. The order matters, since a short palette takes the first rows:
    // two colours give white and black.
    static constexpr std::array<std::array<int, 3>, 16> base = {{
        {255, 255, 255},
        {0, 0, 0},
        {255, 0, 0},
        {0, 0, 255},
        {0, 255, 0},
        {150, 150, 150},
        {255, 255, 0},
        {0, 150, 150},
        {150, 0, 150},
        {150, 150, 0},
        {0, 255, 255},
        {255, 0, 255},
        {255, 120, 120},
        {120, 255, 120},
        {120, 120, 255},
        {90, 90, 90},
    }};
    std::vector<RGBQUAD> palette(static_cast<std::size_t>(colours));
    // Rounded up so that a last, partly filled group of 16 gets its own level. 256 colours make 16
    // levels, 2 colours one.
    const int levels = (colours + 15) / 16;
    for (int level = 0; level < levels; ++level) {
        for (int j = 0; j < 16 && level * 16 + j < colours; ++j) {
            // Each level darkens the base colours evenly. With 16 levels, white is 255 at level 0,
            // 255 x 8 / 16 = 127 at level 8 and 15 at level 15.
            const auto scaled = [&](int channel) {
                return static_cast<BYTE>(base[static_cast<std::size_t>(j)][static_cast<std::size_t>(channel)] *
                                         (levels - level) / levels);
            };
            palette[static_cast<std::size_t>(level * 16 + j)] = RGBQUAD{scaled(2), scaled(1), scaled(0), 0};
        }
    }
    return palette;
}

std::vector<RGBQUAD> CImageObject::MakePopularityPalette(int colours, const BYTE* pixels, int bits, int width,
                                                         int height)
{
    BYTE triples[kMostColours][3];
    // When the library finds no palette, the fixed one stands in, so the caller still gets the
    // number of entries it asked for.
    if (!Popularity(pixels, bits, width, height, triples))
        return MakeFixedPalette(colours);
    return FromTriples(triples, colours);
}

// Counts the pixels in a histogram of 15-bit colours and lets the library cut it into boxes. Any
// failure on the way falls back to the fixed palette.
std::vector<RGBQUAD> CImageObject::MakeMedianCutPalette(int colours, const BYTE* pixels, int bits, int width,
                                                        int height)
{
    // The pixels arrive without their headers, so the row layout is worked out again from size and
    // depth.
    const std::optional<afx::DibGeometry> geometry = afx::DibGeometryFor(width, height, bits);
    std::vector<WORD> histogram;
    std::vector<std::uint32_t> row;
    try {
        histogram.assign(kHistogramCells, 0);
        row.resize(static_cast<std::size_t>(width));
    }
    catch (const std::bad_alloc&) {
        return MakeFixedPalette(colours);
    }
    if (!geometry)
        return MakeFixedPalette(colours);
    // Indexed pixels need a colour table, and it is taken from the image held; pixels of 8 bits or
    // less must therefore belong to this image.
    const RGBQUAD* table = bits <= 8 && m_hDib ? afx::DibColours(GlobalLock(m_hDib)) : nullptr;
    for (int y = 0; y < height; ++y) {
        afx::ReadDibRow(afx::DibPixelRow(pixels, *geometry, y), bits, table, geometry->colours, 0, width, row.data());
        for (const std::uint32_t rgb : row) {
            // Blue takes the high five bits of the index and red the low ones: pure red falls in
            // cell 31, pure green in 992, pure blue in 31744.
            WORD& count = histogram[(rgb >> 3 & 0x1F) << 10 | (rgb >> 11 & 0x1F) << 5 | (rgb >> 19 & 0x1F)];
            // The count stops at 65535. If it wrapped to 0, the colour of a large even area would
            // look rare.
            if (count < 0xFFFF)
                ++count;
        }
    }
    if (table)
        GlobalUnlock(m_hDib);
    // As many boxes as colours are wanted: the first few of a finer cut would leave colours out.
    BYTE triples[kMostColours][3];
    if (!MedianCut(histogram.data(), triples, colours))
        return MakeFixedPalette(colours);
    return FromTriples(triples, colours);
}

LogPalettePtr CImageObject::CreatePaletteFromBitmap(int colours, const BYTE* pixels, int bits, int width, int height)
{
    if (colours < 1 || colours > kMostColours)
        return nullptr;
    std::vector<RGBQUAD> palette;
    // Images of 8 bits get the fixed palette whatever creation type is set; the other types count
    // only for other depths.
    if (bits == 8 || m_nPaletteCreationType == PALETTE_FIXED)
        palette = MakeFixedPalette(colours);
    else if (m_nPaletteCreationType == PALETTE_POPULARITY)
        palette = MakePopularityPalette(colours, pixels, bits, width, height);
    else if (m_nPaletteCreationType == PALETTE_MEDIAN_CUT)
        palette = MakeMedianCutPalette(colours, pixels, bits, width, height);
    else
        return nullptr;
    // The entries are copied, so the vector may end here. Null, whether from this call or from an
    // unknown creation type, makes ChangeFormat report IMAGE_ERR_NO_PALETTE.
    return CreateLogPalette(palette.data(), colours);
}
