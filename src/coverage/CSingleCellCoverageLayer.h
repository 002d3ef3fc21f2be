#pragma once
// The samples served by one chosen cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class CSingleCellCoverageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
