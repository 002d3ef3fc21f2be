#pragma once
// Road segments with missing neighbours.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoMissingNeighborLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
