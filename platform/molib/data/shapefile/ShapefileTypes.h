#pragma once
// Shape type numbers of shapefiles (SHPT_*) and how they map to layer shape types.

#include "molib/data/table/ShapeBuffer.h"

namespace moLib {

[[nodiscard]] constexpr bool ShpHasZ(int type) noexcept
{
    return type == 11 || type == 13 || type == 15 || type == 18;
}
[[nodiscard]] constexpr bool ShpHasM(int type) noexcept
{
    return ShpHasZ(type) || type == 21 || type == 23 || type == 25 || type == 28;
}
// 1 point, 3 polyline, 5 polygon, 8 multipoint (0 null).
[[nodiscard]] constexpr int ShpBaseType(int type) noexcept
{
    return type % 10;
}

[[nodiscard]] constexpr short LayerKindOfShp(int type) noexcept
{
    switch (ShpBaseType(type)) {
    case 1: return moShapeTypePoint;
    case 3: return moShapeTypeLine;
    case 5: return moShapeTypePolygon;
    case 8: return kShapeTypeMultipoint;
    default: return moShapeTypeNull;
    }
}

// The file type for a layer kind, with Z (and M) or M alone as the layer keeps them.
[[nodiscard]] constexpr int ShpTypeOf(short kind, bool hasZ, bool hasM) noexcept
{
    int base = 0;
    switch (kind) {
    case moShapeTypePoint: base = 1; break;
    case moShapeTypeLine: base = 3; break;
    case moShapeTypePolygon: base = 5; break;
    case kShapeTypeMultipoint: base = 8; break;
    default: return 0;
    }
    return hasZ ? base + 10 : hasM ? base + 20 : base;
}

}  // namespace moLib
