/*
 * Builds a fixed palette once and hands out its entries cyclically.
 */
#include "coverzones/CCellCoverZoneColors.h"

#include <utility>

CCellCoverZoneColors::CCellCoverZoneColors()
{
    // Eight pairs of three colours fill kCount exactly, so the two must change together.
    constexpr std::pair<int, int> kTriples[] = {{255, 0}, {0, 255}, {128, 0},   {0, 128},
                                                {0, 192}, {192, 0}, {255, 128}, {128, 255}};
    std::size_t i = 0;
    for (const auto& [a, b] : kTriples) {
        m_colors[i++] = RGB(a, b, b);
        m_colors[i++] = RGB(b, a, b);
        m_colors[i++] = RGB(b, b, a);
    }
}

COLORREF CCellCoverZoneColors::GetColor(int index) const
{
    // The second modulo handles negatives: -1 gives -1, then 23, and stays 23.
    return m_colors[static_cast<std::size_t>(((index % kCount) + kCount) % kCount)];
}
