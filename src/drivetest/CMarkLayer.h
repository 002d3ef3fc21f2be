#pragma once
// Marks placed on a stream's samples.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the mark layer.
class CMarkLayer : public CMapLayerBase {
public:
    explicit CMarkLayer(CGeopane* view) : CMapLayerBase(view) {}
};
