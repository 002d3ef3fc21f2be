#pragma once
// Drive-test samples coloured by one measured parameter, with lines to their cells.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the measured-parameter layer.
class CIELayer : public CMapLayerBase {
public:
    explicit CIELayer(CGeopane* view) : CMapLayerBase(view) {}
};
