#pragma once
// The neighbours of a chosen cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the neighbour queries.
class CNeighbourCellQueryLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
