#pragma once
// The extents the zoom commands show.

#include "molib/geometry/CMoRectangle.h"

namespace moLib {
class CMap1Ex;
}

// Widens extent by a tenth of its larger side on every side; an extent smaller than the minimum
// zoom side (a layer of one point) is grown about its centre to that side, so that a zoom never
// asks the map for a zero-size extent.
void WidenForZoom(moLib::CMoRectangle& extent);
// Both rectangles' sides taken outwards into target.
void TakeInExtent(moLib::CMoRectangle& target, const moLib::CMoRectangle& other);
// Shows the extent widened for a zoom, the full extent made the map's own first (so that the
// extent history and the full view agree).
void ShowWidened(moLib::CMap1Ex& map, moLib::CMoRectangle extent);
