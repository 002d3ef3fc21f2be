#pragma once
// Base of the scanner analysis layers: a shared point table with a main cell and numbered cells,
// and lines to the cells those columns name.

#include "coverage/CCoverageLayer.h"

// Not built yet: its table and lines come with the scanner layers.
class CScannerLayer : public CCoverageLayer {
public:
    explicit CScannerLayer(CGeopane* view) : CCoverageLayer(view) {}
};
