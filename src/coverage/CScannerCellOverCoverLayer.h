#pragma once
// The scanner over-coverage of one chosen cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the scanner layers.
class CScannerCellOverCoverLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
