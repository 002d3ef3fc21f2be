#pragma once
// The coverage zones of the cells inside a rectangle the user drags.

#include "coverzones/CCellCoverZoneLayer.h"

class CRectCellCoverZoneLayer : public CCellCoverZoneLayer {
public:
    explicit CRectCellCoverZoneLayer(CGeopane* view) : CCellCoverZoneLayer(view) { TurnDisplayFlagsOff(); }

    [[nodiscard]] int GetZoneMode() const override { return 2; }
};
