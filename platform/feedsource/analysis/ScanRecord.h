#pragma once
// One sample of a scanner analysis: the scanner message it was made from, the
// sample's main cell and the cells the analysis lists, as "UARFCN/CPI" texts.

#include "afx/core/CString.h"

#include <vector>

struct ScanRecord {
    int messageId = -1;
    CString mainCell;  // empty when the sample has none
    std::vector<CString> cells;
};
