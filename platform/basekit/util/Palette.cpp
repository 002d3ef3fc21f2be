/*
 * Picks a colour or a size from a fixed table, wrapping the index round the table's length.
 */
#include "basekit/util/Palette.h"

#include <array>

namespace {

constexpr std::array<COLORREF, 16> kColors = {
    RGB(255, 0, 0),   RGB(0, 160, 0),  RGB(0, 0, 255),   RGB(255, 160, 0),   RGB(160, 0, 200),   RGB(0, 190, 190),
    RGB(255, 0, 255), RGB(128, 64, 0), RGB(120, 200, 0), RGB(0, 96, 160),    RGB(255, 110, 110), RGB(80, 80, 80),
    RGB(200, 200, 0), RGB(128, 0, 64), RGB(0, 128, 96),  RGB(150, 150, 255),
};

constexpr std::array<int, 6> kSizes = {4, 6, 8, 10, 12, 14};

template <typename Array>
auto Cycle(const Array& values, int nIndex)
{
    const int n = static_cast<int>(values.size());
    // The remainder keeps the sign of nIndex, hence the added n: with six sizes, -1 becomes -1 + 6
    // = 5, which is size 14.
    return values[static_cast<std::size_t>(((nIndex % n) + n) % n)];
}

}  // namespace

COLORREF GetNextColor(int nIndex)
{
    return Cycle(kColors, nIndex);
}

int GetNextSize(int nIndex)
{
    return Cycle(kSizes, nIndex);
}
