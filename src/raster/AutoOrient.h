#pragma once
// Automatic positioning of an image without a world file.

#include "afx/core/CString.h"

// Places the image in a fixed default box near 121.4 to 122.4 degrees east and 31.2 to 32.2
// degrees north: its upper-left corner at the box's, its pixels square in degrees, the image as
// large as fits in the box. Writes the world file at worldFilePath; FALSE, after a message, when
// the image cannot be read, has a side of one pixel, or the file cannot be written.
BOOL AutoOrientImage(const CString& imagePath, const CString& worldFilePath);
