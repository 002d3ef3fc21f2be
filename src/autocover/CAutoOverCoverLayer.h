#pragma once
// Road segments with over-coverage.

#include "autocover/CAutoCoverLayer.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoOverCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoOverCoverLayer(CGeopane* view) : CAutoCoverLayer(view) {}
};
