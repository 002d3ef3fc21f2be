#pragma once
// One line from a sample's point to a cell (or, for the lines a cell layer asks for, from the
// cell to a sample): the two ends in degrees (-255 unset), the length in metres, the label and
// two flags that pick the serving line's symbol.

#include "afx/core/CString.h"

struct CellLineRecord {
    double dFromX = -255.0;
    double dFromY = -255.0;
    double dToX = -255.0;
    double dToY = -255.0;
    double dLength = 0.0;
    CString strLabel;
    // 1 when the sample's own cell identity is consistent with what it measured.
    int nFlag1 = 1;
    // 0 on a TD-SCDMA serving line whose working carrier differs from the serving channel.
    int nFlag2 = 1;
};
