#pragma once
// Road segments with pinpoint coverage.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoPinpointCoverLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
