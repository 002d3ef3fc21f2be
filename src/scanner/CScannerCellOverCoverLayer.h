#pragma once
// The scanner over-coverage of chosen cells: the samples at which a chosen cell was scanned at or
// above the over-coverage threshold while another cell serves the sample (the pilot it scanned
// strongest, as the host's data mapper gives it).

#include "scanner/CScannerCellCoverLayer.h"

class CScannerCellOverCoverLayer : public CScannerCellCoverLayer {
public:
    explicit CScannerCellOverCoverLayer(CGeopane* view);

protected:
    int Threshold() override;
    // A sample without a known serving cell is no over-coverage; the serving cell itself is not.
    bool ExcludesServingCell() const override;
};
