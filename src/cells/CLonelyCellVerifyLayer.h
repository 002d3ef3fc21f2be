#pragma once
// Cells without neighbours.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the neighbour verifications.
class CLonelyCellVerifyLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
