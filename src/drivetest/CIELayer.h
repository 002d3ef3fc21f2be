#pragma once
// Drive-test samples coloured by one measured parameter, with lines to their cells.

#include "layers/CMapLayerBase.h"

#include <vector>

// Not built yet: its data and drawing come with the measured-parameter layer.
class CIELayer : public CMapLayerBase {
public:
    explicit CIELayer(CGeopane* view) : CMapLayerBase(view) {}

    // The lines from the samples that the cell serves (that hear it as a neighbour) to the cell,
    // appended. Not built yet: come with the measured-parameter layer's lines; none are given.
    virtual void GetServedPointLines(int /*ci*/, int /*lac*/, std::vector<CellLineRecord>& /*lines*/) {}
    virtual void GetNeighbourPointLines(int /*ci*/, int /*lac*/, std::vector<CellLineRecord>& /*lines*/) {}
};
