#pragma once
// The check of the GSM neighbours of a TD cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the TD-to-GSM neighbour checks.
class CTDGSMNeighbourCellVerifyLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
