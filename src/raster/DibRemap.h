#pragma once
// New images made from an old one pixel by pixel: crops, stretches and turns share it.

#include "afx/gdi/DibLayout.h"
#include "afx/gdi/DibPixels.h"

#include <cstdint>
#include <cstring>
#include <utility>

// A new block of newWidth x newHeight pixels at the depth, with the colour table and resolution of
// a locked block of that geometry; pixel (x, y) (rows from the top) is the old pixel at
// source(x, y). Null when the size is beyond what a DIB holds or memory runs out.
template <typename Source>
HGLOBAL RemapDib(const void* block, const afx::DibGeometry& geometry, std::int64_t newWidth, std::int64_t newHeight,
                 Source source)
{
    const std::optional<afx::DibGeometry> remapped = afx::DibGeometryFor(newWidth, newHeight, geometry.bits);
    HGLOBAL dib = remapped ? afx::AllocateDib(*remapped) : nullptr;
    if (!dib)
        return nullptr;
    void* target = GlobalLock(dib);
    const BITMAPINFOHEADER* oldInfo = afx::DibInfo(const_cast<void*>(block));
    BITMAPINFOHEADER* info = afx::DibInfo(target);
    info->biXPelsPerMeter = oldInfo->biXPelsPerMeter;
    info->biYPelsPerMeter = oldInfo->biYPelsPerMeter;
    std::memcpy(afx::DibColours(target), afx::DibColours(block), geometry.PaletteBytes());
    for (int y = 0; y < remapped->height; ++y) {
        BYTE* row = afx::DibRow(target, *remapped, y);
        for (int x = 0; x < remapped->width; ++x) {
            const std::pair<int, int> from = source(x, y);
            afx::SetDibPixel(row, geometry.bits, x,
                             afx::GetDibPixel(afx::DibRow(block, geometry, from.second), geometry.bits, from.first));
        }
    }
    GlobalUnlock(dib);
    return dib;
}
