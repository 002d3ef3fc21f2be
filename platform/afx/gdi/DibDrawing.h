#pragma once
// Drawing device-independent bitmaps on a DC.

#include "afx/gdi/DibTypes.h"
#include "afx/gdi/GdiTypes.h"

// Draws the source rectangle of a bottom-up, uncompressed DIB (xSrc, ySrc counted from its
// lower-left corner, as GDI counts them) stretched over the destination rectangle, in logical
// units, without smoothing. Only the part inside the DC's clip and surface is converted, so a
// large image costs what its visible part costs. DIB_RGB_COLORS and SRCCOPY only; sizes must be
// positive. The number of source rows on success, 0 on failure.
int StretchDIBits(HDC hdc, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage, DWORD dwRop);
