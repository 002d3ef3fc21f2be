#pragma once
// The geometry the check layers draw on the tracking layer, in map degrees: relation lines with
// their arrow heads, and radius circles.

#include "molib/geometry/PathData.h"

class CCellCheckItem;

namespace checks {

// How long the strokes of an arrow head are, in degrees.
inline constexpr double kHeadLength = 0.0005;

// The two strokes of the head drawn by a line from (x1, y1) to (x2, y2): both start at the
// line's midpoint and run 0.0005 degrees toward the second end, 30 degrees either side of the
// line, so that the head points at the first end. Nothing when the ends are equal to 10 decimals.
void AppendArrowHead(moLib::PathData& path, double x1, double y1, double x2, double y2);
// The item's line and, with heads, the head pointing at its first position and, unless the item is
// one way, the head pointing at its second.
void AppendItemLines(moLib::PathData& path, const CCellCheckItem& item, bool heads = true);
// Both positions lie strictly inside longitude -180..180 and latitude -90..90.
[[nodiscard]] bool IsItemValid(const CCellCheckItem& item);
// The item's line or heads may show in the rectangle (degrees).
[[nodiscard]] bool MayShowIn(const CCellCheckItem& item, double left, double bottom, double right, double top);

// A radius in metres around a point at latitude lat as degrees of longitude and of latitude.
struct RadiusDegrees {
    double lon;
    double lat;
};
[[nodiscard]] RadiusDegrees RadiusInDegrees(double lat, double metres);

}  // namespace checks
