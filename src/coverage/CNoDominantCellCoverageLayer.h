#pragma once
// Samples without a dominant cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class CNoDominantCellCoverageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
