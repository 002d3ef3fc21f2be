/*
 * Turns a left press into a map point, testing the button and the map pointer before the
 * conversion and the result for emptiness after it.
 */
#include "tools/MeasureClick.h"

#include "molib/control/CMap1.h"
#include "molib/control/IMapEvents.h"

std::optional<moLib::CMoPoint> LeftPressMapPoint(const moLib::CMap1* map, short button, long x, long y)
{
    if (button != moLib::MouseButton::Left || map == nullptr)
        return std::nullopt;
    moLib::CMoPoint point = map->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    if (point.IsEmpty())
        return std::nullopt;
    return point;
}
