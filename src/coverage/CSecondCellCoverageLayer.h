#pragma once
// Samples by their second strongest cell: the greatest level below the strongest, when it
// reaches the network's level threshold, with every cell that has it.

#include "coverage/CBestServerCoverageLayer.h"

class CSecondCellCoverageLayer : public CBestServerCoverageLayer {
public:
    explicit CSecondCellCoverageLayer(CGeopane* view) : CBestServerCoverageLayer(view, MapLayerSecondCellCoverage) {}

protected:
    SamplePoint RecordValue(const SampleReading& sample) override;
};
