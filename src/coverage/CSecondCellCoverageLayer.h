#pragma once
// Samples by their second strongest cell.

#include "coverage/CBestServerCoverageLayer.h"

// Not built yet: its data and drawing come with the coverage layers.
class CSecondCellCoverageLayer : public CBestServerCoverageLayer {
public:
    explicit CSecondCellCoverageLayer(CGeopane* view) : CBestServerCoverageLayer(view) {}
};
