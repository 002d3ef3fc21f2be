#pragma once
// One line between a drive-test sample and a cell, as the layers gather and draw them.

#include "afx/core/CString.h"

struct CellLineRecord {
    double dFromX = -255.0;  // the sample's longitude and latitude
    double dFromY = -255.0;
    double dToX = -255.0;  // the cell's point
    double dToY = -255.0;
    double dLength = 0.0;  // metres
    CString strLabel;
    // 1 when the cell the sample names exists with the channel and code measured in the sample.
    int nFirstFlag = 1;
    // 0 on TD-SCDMA when the sample's working carrier is known and is not the serving channel.
    int nSecondFlag = 1;

    friend bool operator==(const CellLineRecord&, const CellLineRecord&) = default;
};
