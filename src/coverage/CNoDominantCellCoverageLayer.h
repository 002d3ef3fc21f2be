#pragma once
// Samples without a dominant cell.

#include "coverage/CMultiCellCoverageLayer.h"

// Not built yet: its data and drawing come with the coverage layers.
class CNoDominantCellCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit CNoDominantCellCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view) {}
};
