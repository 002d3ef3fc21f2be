#pragma once
// Cells sharing a channel and code.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the code reuse checks.
class CFreqAndCPIQueryLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
