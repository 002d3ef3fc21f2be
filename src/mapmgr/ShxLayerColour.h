#pragma once
// The colour a shapefile layer keeps in the header of its .shx index, so that it shows in the
// colour it got when it was first opened, in every later opening and every map window.
//
// The colour word (bytes 4 to 7) holds a COLORREF. Written here, the flag word beside it says
// that the colour is set, so that every colour counts, black and dark reds too. Without the flag
// a word from 0x100 to 0xFFFFFF00 counts as a colour, as in files stored before the flag was
// written; any other word means none.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <optional>

struct ShxLayerColour {
    // The header could be read.
    bool readable = false;
    std::optional<COLORREF> colour;
};

[[nodiscard]] ShxLayerColour ReadShxLayerColour(const CString& shxPath);
// Stores the colour with its flag; FALSE when the file cannot be written (nothing is then kept).
BOOL WriteShxLayerColour(const CString& shxPath, COLORREF colour);
