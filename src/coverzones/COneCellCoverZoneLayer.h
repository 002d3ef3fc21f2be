#pragma once
// The coverage zone of one cell the user clicks.

#include "coverzones/CCellCoverZoneLayer.h"

class COneCellCoverZoneLayer : public CCellCoverZoneLayer {
public:
    explicit COneCellCoverZoneLayer(CGeopane* view) : CCellCoverZoneLayer(view) { TurnDisplayFlagsOff(); }

    [[nodiscard]] int GetZoneMode() const override { return 1; }
};
