#pragma once
// Advised neighbour relations of a chosen cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the neighbour advice.
class CNeighborAdviceLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
