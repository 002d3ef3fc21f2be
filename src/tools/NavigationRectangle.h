#pragma once
// The working rectangle of the zoom tools.

#include "molib/geometry/CMoRectangle.h"

namespace moLib {
class CMap1Ex;
}

// A new rectangle; shows "创建Rectangle失败!" and throws that text when it cannot be made.
moLib::CMoRectangle CreateNavigationRectangle();
// Sets rect to the map's current extent size centred on the map point of pixel (x, y), scaled by
// factor. FALSE, rect untouched, when the extent's half width or half height is not above 1e-6.
BOOL CentreExtentOn(moLib::CMap1Ex& map, long x, long y, double factor, moLib::CMoRectangle& rect);
