#pragma once
// Road segments covered from too far.

#include "autocover/CAutoCoverLayer.h"

class CAutoOverCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoOverCoverLayer(CGeopane* view) : CAutoCoverLayer(view, MapLayerAutoOverCover) {}
};
