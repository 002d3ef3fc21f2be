#pragma once
// Samples by their number of valid cells: the serving cell and the measured neighbours whose
// level reaches the network's level threshold.

#include "coverage/CMultiCellCoverageLayer.h"

class CValidCellCoverageLayer : public CMultiCellCoverageLayer {
public:
    explicit CValidCellCoverageLayer(CGeopane* view) : CMultiCellCoverageLayer(view, MapLayerValidCellCoverage) {}

    bool QualifiesRecord(ISubject* subject) override;
    // The count of the subject's current sample, which becomes the record's value, with its cells.
    int CountValidCells(ISubject* subject);
};
