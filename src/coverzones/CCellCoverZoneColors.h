#pragma once
// The 24 colours of the coverage zones, one per cell in the order the cells are added: eight
// triples (a, b) each giving RGB(a, b, b), RGB(b, a, b), RGB(b, b, a).

#include "afx/core/Types.h"

#include <array>

class CCellCoverZoneColors {
public:
    CCellCoverZoneColors();
    // Entry index mod 24 (a negative index counts from the end).
    [[nodiscard]] COLORREF GetColor(int index) const;

    static constexpr int kCount = 24;

private:
    std::array<COLORREF, kCount> m_colors{};
};
