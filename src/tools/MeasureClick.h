#pragma once
// The point a measuring tool takes from a mouse press on the map.

#include "molib/geometry/CMoPoint.h"

#include <optional>

namespace moLib {
class CMap1;
}

// The map point of a left press; none for other buttons, without a map, or off the map.
std::optional<moLib::CMoPoint> LeftPressMapPoint(const moLib::CMap1* map, short button, long x, long y);
