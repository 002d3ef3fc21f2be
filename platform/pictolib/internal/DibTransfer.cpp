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
    const int entries = std::min(picture.PaletteEntries(), geometry->colours);
    if (entries > 0 && picture.Palette())
        std::memcpy(afx::DibColours(block), picture.Palette(), static_cast<std::size_t>(entries) * sizeof(RGBQUAD));
    const std::size_t line = std::min(picture.LineBytes(), geometry->rowBytes);
    for (int row = 0; row < geometry->height; ++row)
        std::memcpy(afx::DibRow(block, *geometry, row), picture.Row(row), line);
    GlobalUnlock(dib);
    Report(PIC_OK);
    return dib;
}

std::unique_ptr<PictureBitmap> PictureFromDib(HGLOBAL dib)
{
    const void* block = GlobalLock(dib);
    const std::optional<afx::DibGeometry> geometry = GeometryOf(block, dib);
    std::unique_ptr<PictureBitmap> picture =
        geometry ? PictureBitmap::Blank(geometry->width, geometry->height, geometry->bits) : nullptr;
    if (picture) {
        if (geometry->colours > 0)
            std::memcpy(picture->Palette(), afx::DibColours(block), geometry->PaletteBytes());
        const std::size_t line = std::min(picture->LineBytes(), geometry->rowBytes);
        for (int row = 0; row < geometry->height; ++row)
            std::memcpy(picture->Row(row), afx::DibRow(block, *geometry, row), line);
    }
    GlobalUnlock(dib);
    return picture;
}

bool SaveDib(const char* path, HGLOBAL dib, int type, int quality)
{
    if (!path || !dib)
        return Report(PIC_ERR_BAD_DIB, "no path or no image");
    std::string bytes;
    if (type == PIC_TYPE_PCX) {
        const void* block = GlobalLock(dib);
        const std::optional<afx::DibGeometry> geometry = GeometryOf(block, dib);
        const bool encoded = geometry && EncodePcx(block, *geometry, bytes);
        GlobalUnlock(dib);
        if (!geometry)
            return false;
        if (!encoded)
            return Report(PIC_ERR_TOO_LARGE, "PCX holds at most 65536 pixels a side");
    } else {
        const std::unique_ptr<PictureBitmap> picture = PictureFromDib(dib);
        if (!picture || !picture->Encode(type, quality, bytes))
            return false;
    }
    return ReplaceFileWith(path, bytes);
}

}  // namespace pictolib
