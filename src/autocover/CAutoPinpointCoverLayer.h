#pragma once
// Road segments briefly served by another cell (pinpoint coverage).

#include "autocover/CAutoCoverLayer.h"

class CAutoPinpointCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoPinpointCoverLayer(CGeopane* view) : CAutoCoverLayer(view, MapLayerAutoPinpointCover) {}
};
