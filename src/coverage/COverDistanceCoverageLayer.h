#pragma once
// Samples that hear, at least at the over-distance floor, a cell (the serving cell or a
// neighbour) standing at least the distance threshold away. The point shows the strongest of
// those far cells' levels.

#include "coverage/CMultiCellCoverageLayer.h"
#include "forgeworks/CellParamRecord.h"

class COverDistanceCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit COverDistanceCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view, MapLayerOverDistanceCoverage) {}

protected:
    std::optional<SamplePoint> PointOfSample(const SampleReading& sample) override;

private:
    // The cell stands at a known position at least the threshold away from the sample.
    static bool IsFar(const SampleReading& sample, const CellParamRecord& cell, double threshold);
};
