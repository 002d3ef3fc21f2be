#pragma once
// Sort predicate on records whose second member is a double (pairs of a key and a value).

#include <cmath>

// a's value is smaller than b's; false when either is not a number (an ordered comparison).
template <class Record>
bool CompareSecondDouble(const Record& a, const Record& b)
{
    return std::isless(static_cast<double>(a.second), static_cast<double>(b.second));
}
