#pragma once
// The network's sites and cells of one technology, drawn as sectors from the project's cell table.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the cell layer.
class CCellLayer : public CMapLayerBase {
public:
    explicit CCellLayer(CGeopane* view) : CMapLayerBase(view) {}
};
