#pragma once
// The view's layer of named zones (polygons the host uses as geographic filters).

#include "layers/CMapLayerBase.h"

// Not built yet: zones, their file and their drawing come with the zone layer.
class CZoneLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
