#pragma once
// Neighbour optimisation of a stream's samples.

#include "scanner/CScannerLayer.h"

// Not built yet: its data and drawing come with the neighbour optimisation.
class CNeighborOptimizeLayer : public CScannerLayer {
public:
    explicit CNeighborOptimizeLayer(CGeopane* view) : CScannerLayer(view) {}
};
