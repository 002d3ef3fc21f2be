#pragma once
// The channel and downlink code check of a chosen cell.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndDownCPIVerifyLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
