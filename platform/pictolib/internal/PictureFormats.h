#pragma once
// Internal: picture type codes and FreeImage's formats.

#include "pictolib/internal/FreeImageSupport.h"

namespace pictolib {

// FIF_UNKNOWN for a code that is no picture type.
[[nodiscard]] FREE_IMAGE_FORMAT FormatOfType(int type);
// 0 for a format that is not one of the picture types.
[[nodiscard]] int TypeOfFormat(FREE_IMAGE_FORMAT format);
// The format of the file's content; FIF_UNKNOWN, outcome reported, when the file cannot be read
// or its content is no picture that FreeImage reads.
[[nodiscard]] FREE_IMAGE_FORMAT ReadableContentFormat(const char* path);

// The depth a bitmap of that kind is loaded at (Pictolib.h): 1, 4, 8, 16, 24 or 32; 0 when its
// samples are not converted.
[[nodiscard]] int LoadedDepth(FREE_IMAGE_TYPE type, unsigned bitsPerPixel, bool is565);
[[nodiscard]] int LoadedDepth(FIBITMAP* bitmap);

}  // namespace pictolib
