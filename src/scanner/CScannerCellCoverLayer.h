#pragma once
// The scanner samples of one chosen cell.

#include "scanner/CScannerLayer.h"

// Not built yet: its data and drawing come with the scanner layers.
class CScannerCellCoverLayer : public CScannerLayer {
public:
    explicit CScannerCellCoverLayer(CGeopane* view) : CScannerLayer(view) {}
};
