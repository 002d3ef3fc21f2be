#pragma once
// Road segments with weak coverage.

#include "autocover/CAutoCoverLayer.h"

class CAutoWeakCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoWeakCoverLayer(CGeopane* view) : CAutoCoverLayer(view, MapLayerAutoWeakCover) {}
};
