#pragma once
// The picture of a bitmap number as a GDI bitmap, for image lists and dialogs.

#include "afx/gdi/CBitmap.h"

namespace bitsym {

// FALSE, leaving bitmap empty, for numbers without a picture.
BOOL LoadBitmapPicture(CBitmap& bitmap, int number);

}  // namespace bitsym
