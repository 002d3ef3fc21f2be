#pragma once
// Whether an image can be geo-referenced, from its header alone (no pixel is decoded).

#include "afx/core/CString.h"

#include <optional>

struct RasterImageSize {
    int width = 0;
    int height = 0;
};

// The image's size; nullopt, after a message saying why (the codecs' detail in parentheses), when
// it cannot be read or has a side of fewer than two pixels (no two control points could then
// differ along it).
std::optional<RasterImageSize> CheckRasterImage(const CString& imagePath);
// The words of a message for an image that cannot be read, by the image object's last error.
const char* ImageErrorReason(int error);
