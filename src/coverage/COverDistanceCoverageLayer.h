#pragma once
// Samples served from too far away.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class COverDistanceCoverageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
