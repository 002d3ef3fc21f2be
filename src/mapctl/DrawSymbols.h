#pragma once
// The symbols the drawing tools and the stored drawings are drawn with.

#include "molib/symbols/CMoSymbol.h"

// A black solid line one pixel wide.
[[nodiscard]] moLib::CMoSymbol MakeDrawLineSymbol();
// A transparent fill with a white outline one pixel wide.
[[nodiscard]] moLib::CMoSymbol MakeDrawFillSymbol();
