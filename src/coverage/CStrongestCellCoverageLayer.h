#pragma once
// Samples by their strongest cell.

#include "coverage/CBestServerCoverageLayer.h"

// Not built yet: its data and drawing come with the coverage layers.
class CStrongestCellCoverageLayer : public CBestServerCoverageLayer {
public:
    explicit CStrongestCellCoverageLayer(CGeopane* view) : CBestServerCoverageLayer(view) {}
};
