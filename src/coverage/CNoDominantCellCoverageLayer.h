#pragma once
// Samples without a dominant cell: the serving cell and at least the minimum number of cells in
// all reach the no-dominant level floor and lie within the maximum spread of each other; the
// point's value is how many they are.

#include "coverage/CMultiCellCoverageLayer.h"

class CNoDominantCellCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit CNoDominantCellCoverageLayer(CGeopane* view)
        : CMultiCellCoverageLayer(view, MapLayerNoDominantCellCoverage)
    {}

protected:
    std::optional<SamplePoint> PointOfSample(const SampleReading& sample) override;
};
