#pragma once
// Test events of a stream at their positions.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the event layers.
class CEventLayer : public CMapLayerBase {
public:
    explicit CEventLayer(CGeopane* view) : CMapLayerBase(view) {}
};
