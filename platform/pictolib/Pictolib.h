#pragma once
// The raster codec library: pictures on disk to and from packed DIB blocks (afx/gdi/DibLayout.h)
// and the colour selections of palette reduction.
//
// Types are told by the file's content, not its name: a JPEG named .bmp is a JPEG. Pictures are
// loaded at a DIB depth: 1, 4 and 8 bits keep their palette, 16 bits stay 5-5-5 (5-6-5 becomes 24
// bits), 24 and 32 bits stay; 16 bits per sample become 8 (grey) or 24/32 bits (colour). Headers
// are checked before any pixel is decoded: sizes beyond the decoded-picture limit at 32 bits per
// pixel are refused (PictureLimit.h), and so is a file shorter than its header says or one its
// decoder finds damaged. Only regular files are read (a FIFO would block, a device never end), and
// a picture written never replaces anything but a regular file.
// Every call leaves its outcome in GetLastPicLibError (per thread).

#include "afx/core/GlobalMemory.h"
#include "afx/core/Types.h"
#include "pictolib/PicTypes.h"

// The type of the picture in the file; 0 for anything else (or a file that cannot be read).
int FileType(const char* path);
// A type's name in file dialogs and messages ("BMP", ...); empty for other codes.
const char* PicTypeName(int type);

// A new packed DIB block of the picture, which must be of the loader's type; null on failure.
HGLOBAL LoadBMP(const char* path);
HGLOBAL LoadGIF(const char* path);
HGLOBAL LoadPCX(const char* path);
HGLOBAL LoadTGA(const char* path);
HGLOBAL LoadJPG(const char* path);
HGLOBAL LoadTIF(const char* path);
HGLOBAL LoadPNG(const char* path);

// Writes a packed DIB block, converted to a depth the format holds where it must be (JPEG: 24 bits
// or 8-bit grey; GIF: 8 bits or less, colours reduced; PCX: 1, 4, 8 or 24 bits). The file is
// replaced only once the new one is complete. Non-zero on success.
int SaveBMP(const char* path, HGLOBAL dib);
int SaveGIF(const char* path, HGLOBAL dib);
int SavePCX(const char* path, HGLOBAL dib);
int SaveTGA(const char* path, HGLOBAL dib);
int SaveJPG(const char* path, HGLOBAL dib, int quality);  // quality 1 to 100
int SaveTIF(const char* path, HGLOBAL dib);
int SavePNG(const char* path, HGLOBAL dib);

// The size and depth of a picture of the reader's type, from its header alone (no pixel is
// decoded): width, height, planes (1), bits as it would be loaded, colours (2^bits up to 8 bits,
// else 0). Non-zero on success; the outputs are untouched on failure.
int GetBMPInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);
int GetGIFInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);
int GetPCXInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);
int GetTGAInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);
int GetJPGInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);
int GetTIFInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);
int GetPNGInfo(const char* path, int* width, int* height, int* planes, int* bits, int* colours);

// The outcome of the calling thread's last call (pictolib::PicError), and its detail for developers
// (English, naming what was found: "its header claims 30000 x 30000 pixels, ..."); empty on success.
int GetLastPicLibError();
const char* GetLastPicLibErrorDetail();

// Colour selection for palette reduction. Popularity: the 256 colours that occur most often among
// the pixels of a bottom-up DIB pixel block (rows padded to 4 bytes) of 16, 24 or 32 bits, counted
// at 5 bits per channel, written as red-green-blue triples (the most frequent first; unused
// triples are black). MedianCut: count colours (at most 256) chosen from a histogram of 32768
// counters indexed (blue >> 3) * 1024 + (green >> 3) * 32 + (red >> 3), by splitting the box of
// the counted colours at the median of its longest side until there are count boxes, each giving
// its weighted mean. Both non-zero on success.
int Popularity(const BYTE* pixels, int bits, int width, int height, BYTE (*triples)[3]);
int MedianCut(const WORD* histogram, BYTE (*triples)[3], int count);
