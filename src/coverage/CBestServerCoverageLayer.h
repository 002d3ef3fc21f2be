#pragma once
// Base of the strongest and second strongest cell coverage layers.

#include "coverage/CMultiCellCoverageLayer.h"

// Not built yet: its record value comes with the coverage layers.
class CBestServerCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit CBestServerCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view) {}
};
