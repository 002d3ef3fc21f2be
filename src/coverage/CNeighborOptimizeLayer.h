#pragma once
// Neighbour optimisation of a stream's samples.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the neighbour optimisation.
class CNeighborOptimizeLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
