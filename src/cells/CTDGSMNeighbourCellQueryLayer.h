#pragma once
// Co- and adjacent-channel GSM neighbours of TD cells.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the TD-to-GSM neighbour checks.
class CTDGSMNeighbourCellQueryLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
