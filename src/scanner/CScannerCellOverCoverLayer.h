#pragma once
// The scanner over-coverage of one chosen cell.

#include "scanner/CScannerLayer.h"

// Not built yet: its data and drawing come with the scanner layers.
class CScannerCellOverCoverLayer : public CScannerLayer {
public:
    explicit CScannerCellOverCoverLayer(CGeopane* view) : CScannerLayer(view) {}
};
