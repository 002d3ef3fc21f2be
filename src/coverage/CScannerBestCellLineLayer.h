#pragma once
// Lines from scanner samples to their best cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the scanner layers.
class CScannerBestCellLineLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
