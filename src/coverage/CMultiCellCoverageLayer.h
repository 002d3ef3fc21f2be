#pragma once
// Base of the coverage layers whose points are tied to the cells of the sample that made the
// point's value (serving cell and some neighbours).

#include "coverage/CCoverageLayer.h"

// Not built yet: its value and cell list come with the coverage layers.
class CMultiCellCoverageLayer : public CCoverageLayer {
public:
    explicit CMultiCellCoverageLayer(CGeopane* view) : CCoverageLayer(view) {}
};
