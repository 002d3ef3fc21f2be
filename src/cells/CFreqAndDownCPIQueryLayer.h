#pragma once
// Cells sharing a channel and downlink code.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndDownCPIQueryLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
