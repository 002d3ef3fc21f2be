#pragma once
// Base of the three cell coverage zone layers: one polygon per covered cell, coloured by cell.

#include "layers/CMapLayerBase.h"

// Not built yet: the zones and their drawing come with the cell coverage zones; only the two
// display flags and the mode are kept.
class CCellCoverZoneLayer : public CMapLayerBase {
public:
    explicit CCellCoverZoneLayer(CGeopane* view) : CMapLayerBase(view) {}

    // Whether a second polygon of the same cell takes the next colour index instead of the same one.
    void SetAlternateColor(bool alternate) noexcept { m_bAlternateColor = alternate; }
    [[nodiscard]] bool GetAlternateColor() const noexcept { return m_bAlternateColor; }
    void SetReservedFlag(bool reserved) noexcept { m_bReservedFlag = reserved; }
    [[nodiscard]] bool GetReservedFlag() const noexcept { return m_bReservedFlag; }
    // Which cells the layer covers: 3 all, 2 those in a dragged rectangle, 1 one clicked cell;
    // 0 for a layer of no mode.
    [[nodiscard]] virtual int GetZoneMode() const { return 0; }

protected:
    // What each mode layer does on construction.
    void TurnDisplayFlagsOff() noexcept
    {
        m_bAlternateColor = false;
        m_bReservedFlag = false;
    }

private:
    // Both on until a mode layer turns them off.
    bool m_bAlternateColor = true;
    bool m_bReservedFlag = true;
};
