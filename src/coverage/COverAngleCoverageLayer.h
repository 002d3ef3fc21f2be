#pragma once
// Samples served from outside their cell's beam.

#include "coverage/CMultiCellCoverageLayer.h"

// Not built yet: its data and drawing come with the coverage layers.
class COverAngleCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit COverAngleCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view) {}
};
