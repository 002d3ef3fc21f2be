#pragma once
// One point per record of its subject, at the record's position, with the site name.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the cell layer.
class CSiteValueLayer : public CMapLayerBase {
public:
    explicit CSiteValueLayer(CGeopane* view) : CMapLayerBase(view) {}
};
