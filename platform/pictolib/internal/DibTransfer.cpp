/*
 * Copies decoded bitmaps into newly allocated packed DIB blocks, and writes such blocks out as
 * picture files. Saving locks the block, works out its geometry and encodes into a
 * ReplacementFile: PCX goes through EncodePcx, other types through a PictureBitmap wrapped round
 * the block's own pixels. Both directions leave their result in the thread's outcome through
 * Report.
 */
#include "pictolib/internal/DibTransfer.h"

#include "afx/gdi/DibLayout.h"
#include "pictolib/PicTypes.h"
#include "pictolib/internal/FileReplacement.h"
#include "pictolib/internal/Outcome.h"
#include "pictolib/internal/PcxEncoder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace pictolib {
namespace {

// The geometry of a locked block, or nullopt with the outcome reported.
std::optional<afx::DibGeometry> GeometryOf(const void* block, HGLOBAL dib)
{
    std::optional<afx::DibGeometry> geometry = afx::ReadDibGeometry(block, GlobalSize(dib));
    if (!geometry)
        Report(PIC_ERR_BAD_DIB, "the memory block is not a valid DIB");
    return geometry;
}

// Writes a locked block of that geometry; false, outcome reported, on failure.
bool Write(const char* path, void* block, const afx::DibGeometry& geometry, int type, int quality)
{
    ReplacementFile file(path);
    if (!file.Open())
        return false;  // it reported why
    // PCX is encoded whole in memory first, so a picture refused for its size returns before a
    // byte is written and the temporary file is dropped.
    if (type == PIC_TYPE_PCX) {
        std::string bytes;
        if (!EncodePcx(block, geometry, bytes))
            return Report(PIC_ERR_TOO_LARGE, "PCX holds at most 65536 pixels a side");
        file.Write(bytes.data(), bytes.size());
        return file.Commit();  // reports a failed write too
    }
    auto* pixels = static_cast<std::uint8_t*>(block) + geometry.PixelOffset();
    const std::unique_ptr<PictureBitmap> picture =
        PictureBitmap::Wrap(pixels, geometry.width, geometry.height, geometry.bits, geometry.rowBytes);
    if (!picture)
        return false;
    // The wrapped bitmap shares the block's pixels but not its colours, so these must be copied in
    // before encoding or indexed pictures would come out black.
    if (geometry.colours > 0)
        std::memcpy(picture->Palette(), afx::DibColours(block), geometry.PaletteBytes());
    return picture->Encode(type, quality, file) && file.Commit();
}

}  // namespace

HGLOBAL DibFromPicture(const PictureBitmap& picture)
{
    const std::optional<afx::DibGeometry> geometry =
        afx::DibGeometryFor(picture.Width(), picture.Height(), picture.Bits());
    HGLOBAL dib = geometry ? afx::AllocateDib(*geometry) : nullptr;
    if (!dib) {
        Report(PIC_ERR_MEMORY, "no memory for the image");
        return nullptr;
    }
    void* block = GlobalLock(dib);
    // The smaller of the two counts keeps the copy inside both palettes.
    const int entries = std::min(picture.PaletteEntries(), geometry->colours);
    if (entries > 0 && picture.Palette())
        std::memcpy(afx::DibColours(block), picture.Palette(), static_cast<std::size_t>(entries) * sizeof(RGBQUAD));
    // LineBytes leaves out padding: a 24-bit row 5 pixels wide has 15 bytes of pixels in a 16-byte
    // DIB row, so 15 are copied.
    const std::size_t line = std::min(picture.LineBytes(), geometry->rowBytes);
    for (int row = 0; row < geometry->height; ++row)
        std::memcpy(afx::DibRow(block, *geometry, row), picture.Row(row), line);
    GlobalUnlock(dib);
    Report(PIC_OK);
    return dib;
}

bool SaveDib(const char* path, HGLOBAL dib, int type, int quality)
{
    if (!path || !dib)
        return Report(PIC_ERR_BAD_DIB, "no path or no image");
    void* block = GlobalLock(dib);
    const std::optional<afx::DibGeometry> geometry = GeometryOf(block, dib);
    bool written = false;
    if (geometry)
        written = Write(path, block, *geometry, type, quality);
    // Unlocked only after Write returns, because the bitmap wrapped there points into the locked
    // block.
    GlobalUnlock(dib);
    return written;
}

}  // namespace pictolib
