#pragma once
// Internal: what a picture's header says, checked before any pixel is decoded.

#include "pictolib/internal/FreeImageSupport.h"
#include "pictolib/internal/PictureFiles.h"

#include <optional>

namespace pictolib {

// The header of a picture of that format; nullopt, with the outcome reported, when the file
// cannot be read or is not a regular file, its header cannot be parsed, its sizes would make an
// image larger than the decoded-picture limit (PictureLimit.h) at 32 bits per pixel, or an
// uncompressed BMP or TGA, or a PCX, is shorter than its header says, or a PCX's line length does
// not fit its width.
[[nodiscard]] std::optional<PictureHeader> ProbePicture(const char* path, FREE_IMAGE_FORMAT format);

}  // namespace pictolib
