#pragma once
// Road segments with weak coverage.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoWeakCoverLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
