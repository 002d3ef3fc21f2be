#pragma once
// World files written for geo-referenced images: six numbers, each followed by a blank and a
// line feed, in the order of moLib::WorldFile (A, D, B, E, C, F).

#include "afx/core/CString.h"
#include "molib/data/raster/WorldFile.h"

// The world file of an image: its full path with "w" appended.
CString WorldFilePathOf(const CString& imagePath);
// The file's text: every number with as many digits as bring back the same double when read.
CString WorldFileText(const moLib::WorldFile& world);
// Writes the world file at that path, replacing an old one only once the new one is complete;
// FALSE when it cannot be written (the old file stays).
BOOL WriteWorldFileAt(const CString& worldFilePath, const moLib::WorldFile& world);

// The world file of an image with A units a column, E a row and C, F the centre of the upper-left
// pixel, unturned.
bool WriteWorldFile(const char* imagePath, double C, double F, double A, double E);
// The default of an indoor map window for a BMP or JPEG image (the extension, case ignored, is
// bmp, jpg or jpeg): the image spans 1.414 units in x from -0.707 and 1 unit in y down from 0.5,
// whatever its size. False, with a message, for another extension, an image that cannot be read
// or is too small, or a file that cannot be written.
bool WriteIndoorWorldFile(const char* imagePath);
