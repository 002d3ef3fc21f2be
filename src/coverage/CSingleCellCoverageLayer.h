#pragma once
// The samples served by one chosen cell.

#include "coverage/CSingleCellCoverageBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class CSingleCellCoverageLayer : public CSingleCellCoverageBase {
public:
    explicit CSingleCellCoverageLayer(CGeopane* view) : CSingleCellCoverageBase(view) {}
};
