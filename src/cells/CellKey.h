#pragma once
// A cell as the map tools and lookups name it: (CI, LAC), the LAC -255 where it does not count.

#include <utility>

using CellKey = std::pair<int, int>;
