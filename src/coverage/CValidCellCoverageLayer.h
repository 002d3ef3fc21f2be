#pragma once
// Samples by their number of valid cells: the serving cell and the measured neighbours whose
// level reaches the network's level threshold.

#include "coverage/CMultiCellCoverageLayer.h"

class CValidCellCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit CValidCellCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view, MapLayerValidCellCoverage) {}

protected:
    // A point for a sample with at least one valid cell.
    std::optional<SamplePoint> PointOfSample(const SampleReading& sample) override;
    // The sample's count of valid cells, which becomes the point's value, with those cells.
    SamplePoint CountValidCells(const SampleReading& sample);
};
