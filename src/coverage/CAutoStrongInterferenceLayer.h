#pragma once
// Road segments with strong interference.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoStrongInterferenceLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
