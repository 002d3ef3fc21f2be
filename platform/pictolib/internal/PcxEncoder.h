#pragma once
// Internal: the PCX writer (FreeImage reads PCX but does not write it).

#include "afx/gdi/DibLayout.h"

#include <string>

namespace pictolib {

// Encodes a locked packed DIB as a version-5 run-length PCX in the forms every reader takes: a
// black-and-white 1-bit image as one 1-bit plane; other images of 8 bits or less as one 8-bit
// plane with the 256 colours after the pixels; 16, 24 and 32 bits as three 8-bit planes (red,
// green, blue). False when a side exceeds what PCX holds (65536 pixels).
bool EncodePcx(const void* block, const afx::DibGeometry& geometry, std::string& bytes);

}  // namespace pictolib
