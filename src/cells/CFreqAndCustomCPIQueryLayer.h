#pragma once
// Cells sharing a channel and a custom code group.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndCustomCPIQueryLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
