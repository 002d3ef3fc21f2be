#pragma once
// A cell as the coverage zones key it: (CI, LAC), the LAC -255 except for GSM cells; ordered by
// CI, then LAC.

#include <utility>

using CellZoneKey = std::pair<int, int>;
