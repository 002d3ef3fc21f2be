#pragma once
// Cells with one-way neighbour relations.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the neighbour verifications.
class CUnilateralCellVerifyLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
