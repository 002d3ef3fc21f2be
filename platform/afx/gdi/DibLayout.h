#pragma once
// The parts of a packed DIB block (DibTypes.h) and its checked geometry (DibSizes.h).

#include "afx/core/GlobalMemory.h"
#include "afx/gdi/DibSizes.h"
#include "afx/gdi/DibTypes.h"

#include <cstddef>
#include <optional>

namespace afx {

// The geometry that a block's headers declare; nullopt unless they describe an uncompressed,
// bottom-up, single-plane DIB of a DIB depth with a full colour table, whose pixels begin
// after that table and end inside the block.
[[nodiscard]] std::optional<DibGeometry> ReadDibGeometry(const void* block, std::size_t blockBytes);

// A new block with both headers filled for the geometry, colour table and pixels zeroed; null
// when the memory cannot be had.
[[nodiscard]] HGLOBAL AllocateDib(const DibGeometry& geometry);
// The parts of a locked block (no checks: the geometry must be the block's).
[[nodiscard]] BITMAPINFOHEADER* DibInfo(void* block);
[[nodiscard]] RGBQUAD* DibColours(void* block);
[[nodiscard]] const RGBQUAD* DibColours(const void* block);
[[nodiscard]] BYTE* DibRow(void* block, const DibGeometry& geometry, int rowFromTop);
[[nodiscard]] const BYTE* DibRow(const void* block, const DibGeometry& geometry, int rowFromTop);
// The same from the pixels themselves (the first row stored, the bottom one).
[[nodiscard]] const BYTE* DibPixelRow(const void* pixels, const DibGeometry& geometry, int rowFromTop);

}  // namespace afx
