#pragma once
// Road segments with strong interference.

#include "autocover/CAutoCoverLayer.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoStrongInterferenceLayer : public CAutoCoverLayer {
public:
    explicit CAutoStrongInterferenceLayer(CGeopane* view) : CAutoCoverLayer(view) {}
};
