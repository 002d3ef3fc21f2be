#pragma once
// Advised neighbour relations of a chosen cell.

#include "checks/CCellCheckLayer.h"

// Not built yet: its data and drawing come with the neighbour advice.
class CNeighborAdviceLayer : public CCellCheckLayer {
public:
    explicit CNeighborAdviceLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
