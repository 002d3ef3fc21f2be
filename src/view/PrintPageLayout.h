#pragma once
// Where the parts of a printed map page go, in the printer's device units: half-inch side
// margins, quarter-inch top and bottom margins, the header picture at the top left a quarter of
// the printable width wide, and the map over the nine twelfths of the height below the first.

#include "afx/core/Point.h"

struct PrintPageLayout {
    int headerX = 0;
    int headerY = 0;
    int headerWidth = 0;
    CRect map;
};

// From the DC's pixels per inch (lx, ly) and its printable width and height; integer divisions.
[[nodiscard]] PrintPageLayout MakePrintPageLayout(int lx, int ly, int width, int height);
