#pragma once
// Road segments covered by indoor cells.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoIndoorLeakageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
