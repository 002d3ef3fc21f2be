#pragma once
// Road segments with pinpoint coverage.

#include "autocover/CAutoCoverLayer.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoPinpointCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoPinpointCoverLayer(CGeopane* view) : CAutoCoverLayer(view) {}
};
