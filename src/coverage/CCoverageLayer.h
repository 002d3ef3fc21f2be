#pragma once
// Base of the layers that turn one stream's samples into points coloured by one value per
// sample: the coverage analyses, the scanner layers and the automatic coverage problems.

#include "layers/CMapLayerBase.h"

// Not built yet: its loading loop, renderers and cell lines come with the coverage layers.
class CCoverageLayer : public CMapLayerBase {
public:
    explicit CCoverageLayer(CGeopane* view) : CMapLayerBase(view) {}
};
