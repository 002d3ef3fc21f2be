#pragma once
// Internal: decoded pictures to and from packed DIB blocks, and blocks written as files.

#include "afx/core/GlobalMemory.h"
#include "pictolib/internal/PictureFiles.h"

#include <memory>

namespace pictolib {

// A new block holding a copy of a bitmap at a DIB depth; null, outcome reported, when memory
// runs out.
[[nodiscard]] HGLOBAL DibFromPicture(const PictureBitmap& picture);
// Writes the block as a picture of the type (PicTypes.h); quality is JPEG's. The file is
// replaced only once complete. False, outcome reported, on failure.
bool SaveDib(const char* path, HGLOBAL dib, int type, int quality);

}  // namespace pictolib
