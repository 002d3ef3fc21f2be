#pragma once
// Network-wide lines from samples and events to their serving cells.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the network-wide line layer.
class CNetLineLayer : public CMapLayerBase {
public:
    explicit CNetLineLayer(CGeopane* view) : CMapLayerBase(view) {}
};
