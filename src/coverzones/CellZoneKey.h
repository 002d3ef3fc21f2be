#pragma once
// A cell as the coverage zones key it: (CI, LAC), the LAC -255 except for GSM cells; ordered by
// CI, then LAC.

#include <cstdint>
#include <utility>

using CellZoneKey = std::pair<int, int>;

// The key as one number, for hashing: CI in the high half, LAC in the low.
inline std::uint64_t CellZoneId(const CellZoneKey& key)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first)) << 32 |
           static_cast<std::uint32_t>(key.second);
}
