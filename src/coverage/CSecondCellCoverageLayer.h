#pragma once
// Samples by their second strongest cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class CSecondCellCoverageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
