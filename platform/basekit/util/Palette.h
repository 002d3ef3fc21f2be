#pragma once
// Colours and sizes for the n-th distinct value of a unique-value rendering.

#include "afx/core/Types.h"

// Sixteen well separated colours, repeating after the sixteenth.
COLORREF GetNextColor(int nIndex);
// Marker sizes 4, 6, 8, 10, 12, 14 points, repeating.
int GetNextSize(int nIndex);
