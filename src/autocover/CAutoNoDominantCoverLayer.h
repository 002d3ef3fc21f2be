#pragma once
// Road segments without a dominant cell.

#include "autocover/CAutoCoverLayer.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoNoDominantCoverLayer : public CAutoCoverLayer {
public:
    explicit CAutoNoDominantCoverLayer(CGeopane* view) : CAutoCoverLayer(view) {}
};
