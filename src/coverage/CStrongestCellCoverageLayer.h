#pragma once
// Samples by their strongest cell: the greatest level among the serving cell and the measured
// neighbours, when it reaches the network's level threshold, with every cell that has it.

#include "coverage/CBestServerCoverageLayer.h"

class CStrongestCellCoverageLayer : public CBestServerCoverageLayer {
public:
    explicit CStrongestCellCoverageLayer(CGeopane* view) : CBestServerCoverageLayer(view, MapLayerStrongestCellCoverage)
    {}

protected:
    SamplePoint RecordValue(const SampleReading& sample) override;
};
