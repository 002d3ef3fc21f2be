#pragma once
// Road segments without a dominant cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoNoDominantCoverLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
