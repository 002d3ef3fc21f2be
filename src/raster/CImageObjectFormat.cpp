// CImageObject: drawing, and changes of bit depth.
#include "raster/CImageObject.h"

#include "afx/gdi/CDC.h"
#include "afx/gdi/DibDrawing.h"
#include "afx/gdi/DibPixels.h"
#include "afx/gdi/GdiConstants.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A colour (0x00RRGGBB) as a pixel of the target depth.
std::uint32_t Encode(std::uint32_t rgb, int bits, const RGBQUAD* palette, int colours)
{
    // The 16-bit form has five bits for each channel, red highest. Orange (255, 128, 0) becomes 31
    // << 10 plus 128 << 2, that is 0x7E00. Depths of 8 bits and less store an index into the new
    // colour table instead.
    const auto red = static_cast<BYTE>(rgb >> 16), green = static_cast<BYTE>(rgb >> 8), blue = static_cast<BYTE>(rgb);
    switch (bits) {
    case 16: return static_cast<std::uint32_t>((red >> 3) << 10 | (green & 0xF8) << 2 | blue >> 3);
    case 24:
    case 32: return rgb;
    default: return static_cast<std::uint32_t>(CImageObject::GetNearestIndex(red, green, blue, palette, colours));
    }
}

}  // namespace

int CImageObject::Draw(CDC* dc, int x, int y)
{
    // The position is stored before any check, so a later call without coordinates uses it even
    // when this one fails. As -1 means "keep", an image cannot be placed at that coordinate
    // through this call.
    if (x != -1)
        m_nX = x;
    if (y != -1)
        m_nY = y;
    if (!m_hDib)
        return Fail(IMAGE_ERR_NO_IMAGE);
    const std::optional<afx::DibGeometry> geometry = Geometry();
    if (!dc || !geometry)
        return Fail(IMAGE_ERR_DRAW);
    const void* block = GlobalLock(m_hDib);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(afx::DibInfo(const_cast<void*>(block)));
    // The zoomed size is cut to whole pixels: 101 pixels at zoom 0.5 are drawn 50 wide. The result
    // is compared with the image's own height, not the zoomed one.
    const int drawn = StretchDIBits(
        dc->GetSafeHdc(), m_nX, m_nY, static_cast<int>(m_nWidth * m_fZoom), static_cast<int>(m_nHeight * m_fZoom), 0, 0,
        m_nWidth, m_nHeight, static_cast<const BYTE*>(block) + geometry->PixelOffset(), info, DIB_RGB_COLORS, SRCCOPY);
    GlobalUnlock(m_hDib);
    return drawn == m_nHeight ? 1 : Fail(IMAGE_ERR_DRAW);
}

// Builds a second block beside the old one, converts it row by row through 32-bit colours and
// swaps it in at the end. Until then the members still describe the old image, so m_nBits is the
// source depth in all of the loop.
int CImageObject::ChangeFormat(int bits)
{
    const std::optional<afx::DibGeometry> source = Geometry();
    if (!source)
        return Fail(IMAGE_ERR_NO_IMAGE);
    if (bits == m_nBits)
        return 1;
    if (!afx::IsDibBitCount(bits))
        return Fail(IMAGE_ERR_DEPTH);
    const std::optional<afx::DibGeometry> target = afx::DibGeometryFor(m_nWidth, m_nHeight, bits);
    if (!target)
        return Fail(IMAGE_ERR_MEMORY);
    // The old block stays locked up to the swap because pixels and every row read point into it;
    // each early return from here on has to unlock it.
    const void* block = GlobalLock(m_hDib);
    const BYTE* pixels = static_cast<const BYTE*>(block) + source->PixelOffset();

    // The new colour table: chosen from the pixels of a deeper image, else the old table's first
    // entries as far as it has them.
    std::vector<RGBQUAD> table(static_cast<std::size_t>(target->colours));
    // Kept aside until the conversion has succeeded, so that a failure leaves the logical palette
    // matching the old image.
    LogPalettePtr reduced;
    if (target->colours > 0 && m_nBits >= 16) {
        reduced = CreatePaletteFromBitmap(target->colours, pixels, m_nBits, m_nWidth, m_nHeight);
        if (!reduced) {
            GlobalUnlock(m_hDib);
            return Fail(IMAGE_ERR_NO_PALETTE);
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            const PALETTEENTRY& entry = reduced->palPalEntry[i];
            // PALETTEENTRY runs red, green, blue and RGBQUAD blue, green, red, so the channels are
            // moved by name rather than copied as bytes.
            table[i] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
        }
    }
    else if (target->colours > 0) {
        // Going from 256 colours to 16 keeps the first 16 entries, and pixels of other colours
        // take the nearest of these. Going from 16 to 256 leaves the added entries black.
        std::copy_n(afx::DibColours(block), std::min(target->colours, source->colours), table.begin());
    }

    HGLOBAL changed = afx::AllocateDib(*target);
    if (!changed) {
        GlobalUnlock(m_hDib);
        return Fail(IMAGE_ERR_MEMORY);
    }
    void* into = GlobalLock(changed);
    std::copy(table.begin(), table.end(), afx::DibColours(into));
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(m_nWidth));
    for (int y = 0; y < m_nHeight; ++y) {
        afx::ReadDibRow(afx::DibRow(block, *source, y), m_nBits, afx::DibColours(block), source->colours, 0, m_nWidth,
                        colours.data());
        BYTE* row = afx::DibRow(into, *target, y);
        for (int x = 0; x < m_nWidth; ++x)
            afx::SetDibPixel(row, bits, x,
                             Encode(colours[static_cast<std::size_t>(x)], bits, table.data(), target->colours));
    }
    GlobalUnlock(changed);
    GlobalUnlock(m_hDib);
    if (reduced)
        m_pLogPal = std::move(reduced);
    // This frees the old block, so it has to follow the last read through block and the unlock
    // above.
    ReplaceDib(changed);
    ProcessPalette();
    return 1;
}
