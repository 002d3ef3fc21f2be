#pragma once
// Samples served from outside their cell's beam.

#include "layers/CMapLayerBase.h"

// Not built yet: its data and drawing come with the coverage layers.
class COverAngleCoverageLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
};
