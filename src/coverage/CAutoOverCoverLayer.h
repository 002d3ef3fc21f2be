#pragma once
// Road segments with over-coverage.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoOverCoverLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
