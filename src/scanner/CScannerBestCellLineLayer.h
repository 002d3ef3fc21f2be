#pragma once
// A scanner stream's samples coloured by one scanned parameter, like an IE layer, with lines to
// every scanned cell and to the best one.

#include "drivetest/CIELayer.h"

// Not built yet: its table and lines come with the scanner best-cell line layer.
class CScannerBestCellLineLayer : public CIELayer {
public:
    explicit CScannerBestCellLineLayer(CGeopane* view) : CIELayer(view) {}
};
