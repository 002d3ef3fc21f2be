#pragma once
// Samples by their number of valid cells.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class CValidCellCoverageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
