#pragma once
// Saving a window-layer bitmap as a BMP file.

#include "afx/gdi/GdiTypes.h"

// Writes the bitmap to path as a 24-bit BMP, replacing the file only once it is
// complete; nonzero on success. Nothing but a regular file is replaced (afx/core/FileKind.h).
int SaveBitmapToFile(HBITMAP hBitmap, const char* path);
