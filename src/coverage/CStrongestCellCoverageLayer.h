#pragma once
// Samples by their strongest cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class CStrongestCellCoverageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
