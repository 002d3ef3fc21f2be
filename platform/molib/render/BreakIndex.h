#pragma once
// The class of a number in a class-breaks list.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace moLib {

// The class of a number: the index of the first break, in list order, that it lies below (the
// count of breaks when there is none). The first break above a value is also the first whose
// running maximum is above it, and the running maxima are sorted, so a binary search finds it.
class BreakIndex {
public:
    explicit BreakIndex(const std::vector<double>& breaks)
    {
        m_maxima.reserve(breaks.size());
        double highest = -std::numeric_limits<double>::infinity();
        for (const double value : breaks) {
            // A NaN break has no value below it: it never raises the maximum.
            if (value > highest)
                highest = value;
            m_maxima.push_back(highest);
        }
    }

    // number: not NaN.
    [[nodiscard]] std::int32_t ClassOf(double number) const
    {
        return static_cast<std::int32_t>(std::upper_bound(m_maxima.begin(), m_maxima.end(), number) - m_maxima.begin());
    }

private:
    std::vector<double> m_maxima;
};

}  // namespace moLib
