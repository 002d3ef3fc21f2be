#pragma once
// Records of device-independent bitmaps (DIBs) and logical palettes, laid out byte for byte as
// they are stored: a packed DIB block is a BITMAPFILEHEADER (14 bytes), a BITMAPINFOHEADER
// (40 bytes), the colour table, then the pixel rows bottom-up, each padded to 4 bytes.

#include "afx/core/Types.h"

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType = 0;  // "BM"
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;  // where the pixel rows begin
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// The info header stands at byte 14 of a packed DIB block: its records are only 2-aligned.
#pragma pack(push, 2)
struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // positive: rows bottom-up
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];  // the colour table continues past the record
};
#pragma pack(pop)
using LPBITMAPINFO = BITMAPINFO*;
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};
using LPPALETTEENTRY = PALETTEENTRY*;

struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];  // palNumEntries entries in all
};
using LPLOGPALETTE = LOGPALETTE*;

constexpr WORD DIB_FILE_TYPE = 0x4D42;  // "BM"
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
