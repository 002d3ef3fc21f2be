#pragma once
// Road segments with weak coverage.

#include "autocover/CAutoCoverLayer.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoWeakCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoWeakCoverLayer(CGeopane* view) : CAutoCoverLayer(view) {}
};
