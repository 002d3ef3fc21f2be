#pragma once
// Road segments served by indoor cells; the table adds the cell's indoor flag.

#include "autocover/CAutoCoverLayer.h"

class CAutoIndoorLeakageLayer : public CAutoCoverLayer {
public:
    explicit CAutoIndoorLeakageLayer(CGeopane* view) : CAutoCoverLayer(view, MapLayerAutoIndoorLeakage) {}
};
