#pragma once
// Samples by their number of valid cells.

#include "coverage/CMultiCellCoverageLayer.h"

// Not built yet: its data and drawing come with the coverage layers.
class CValidCellCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit CValidCellCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view) {}
};
