#pragma once
// The coverage zones of every cell that has samples in the stream.

#include "coverzones/CCellCoverZoneLayer.h"

class CAllCellCoverZoneLayer : public CCellCoverZoneLayer {
public:
    explicit CAllCellCoverZoneLayer(CGeopane* view) : CCellCoverZoneLayer(view) { TurnDisplayFlagsOff(); }

    [[nodiscard]] int GetZoneMode() const override { return 3; }
};
