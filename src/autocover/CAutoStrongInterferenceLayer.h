#pragma once
// Road segments with strong interference; the table adds the sample's PCCPCH_CIR.

#include "autocover/CAutoCoverLayer.h"

class CAutoStrongInterferenceLayer : public CAutoCoverLayer {
public:
    explicit CAutoStrongInterferenceLayer(CGeopane* view) : CAutoCoverLayer(view, MapLayerAutoStrongInterference) {}
};
