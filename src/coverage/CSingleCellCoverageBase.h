#pragma once
// Base of the single-cell coverage layer: the value of a sample and the one cell that made it.

#include "coverage/CCoverageLayer.h"

// Not built yet: its value, cell index and line come with the single-cell coverage layer.
class CSingleCellCoverageBase : public CCoverageLayer {
public:
    explicit CSingleCellCoverageBase(CGeopane* view) : CCoverageLayer(view) {}
};
