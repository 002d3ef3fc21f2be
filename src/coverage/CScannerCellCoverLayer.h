#pragma once
// The scanner samples of one chosen cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the scanner layers.
class CScannerCellCoverLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
