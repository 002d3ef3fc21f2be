#pragma once
// Base of the three cell coverage zone layers: one polygon per covered cell, coloured by cell.

#include "layers/CMapLayerBase.h"

// Not built yet: the zones and their drawing come with the cell coverage zones; only the two
// flags are kept.
class CCellCoverZoneLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;

    // Whether a second polygon of the same cell takes the next colour instead of the same one.
    void SetAlternateColor(bool alternate) noexcept { m_bAlternateColor = alternate; }
    [[nodiscard]] bool GetAlternateColor() const noexcept { return m_bAlternateColor; }
    void SetReservedFlag(bool reserved) noexcept { m_bReservedFlag = reserved; }
    [[nodiscard]] bool GetReservedFlag() const noexcept { return m_bReservedFlag; }
    // The zone mode of the concrete layer; 0 here.
    [[nodiscard]] virtual int GetZoneMode() const { return 0; }

private:
    bool m_bAlternateColor = false;
    bool m_bReservedFlag = false;
};
