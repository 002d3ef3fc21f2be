#pragma once
// Samples with pilot pollution.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the pilot pollution layer.
class CPilotPollutionLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
