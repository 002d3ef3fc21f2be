#pragma once
// Internal: a picture file decoded whole, after its header passed ProbePicture.

#include "pictolib/internal/FreeImageSupport.h"

namespace pictolib {

// The picture; null, with the outcome reported, when its header is refused, the decoder fails
// or complains (a damaged or truncated file), or memory runs out.
[[nodiscard]] BitmapPtr DecodePictureFile(const char* path, FREE_IMAGE_FORMAT format);
// The bitmap at the depth it is loaded at (LoadedDepth); null, outcome reported, on failure.
[[nodiscard]] BitmapPtr ToLoadedDepth(BitmapPtr bitmap);
// The bitmap as 24-bit BGR, or 32-bit BGRA when it has transparency; null, outcome reported, on
// failure.
[[nodiscard]] BitmapPtr ToTrueColour(BitmapPtr bitmap);

}  // namespace pictolib
