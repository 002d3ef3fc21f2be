#pragma once
// Samples served from too far away.

#include "coverage/CMultiCellCoverageLayer.h"

// Not built yet: its data and drawing come with the coverage layers.
class COverDistanceCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit COverDistanceCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view) {}
};
