#pragma once
// Road segments without a dominant cell.

#include "autocover/CAutoCoverLayer.h"

class CAutoNoDominantCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoNoDominantCoverLayer(CGeopane* view) : CAutoCoverLayer(view, MapLayerAutoNoDominantCover) {}
};
