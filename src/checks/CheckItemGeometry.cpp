/*
 * Builds the lines and arrow heads of check items and tests items against the coordinate range and
 * a view rectangle. AppendItemLines adds the segment and calls AppendArrowHead for each head;
 * MayShowIn widens the item's box by the same kHeadLength.
 */
#include "checks/CheckItemGeometry.h"

#include "basekit/geo/GeoMath.h"
#include "checks/CCellCheckItem.h"

#include <algorithm>
#include <cmath>

namespace checks {

namespace {
constexpr double kHeadAngle = 0.523598775;  // 30 degrees either side
// Metres of half a meridian, the scale of the radius conversion.
constexpr double kHalfMeridian = 20015806.19786685;
constexpr double kRadiansPerDegree = 0.0174532925;
constexpr int kSamePointDigits = 10;

void AppendSegment(moLib::PathData& path, double x1, double y1, double x2, double y2)
{
    const double xy[] = {x1, y1, x2, y2};
    path.AddPart(xy);
}
}  // namespace

void AppendArrowHead(moLib::PathData& path, double x1, double y1, double x2, double y2)
{
    // Equal points give no direction; atan2(0, 0) would yield 0 and a meaningless head.
    if (IsEqualDouble(x1, x2, kSamePointDigits) && IsEqualDouble(y1, y2, kSamePointDigits))
        return;
    const double mx = (x1 + x2) / 2.0;
    const double my = (y1 + y2) / 2.0;
    const double toSecond = std::atan2(y2 - my, x2 - mx);
    // Both strokes start at the midpoint and run towards the second point, so the tip points at
    // the first. From (0, 0) to (2, 0) the tip is at (1, 0) and opens to the right.
    for (const double side : {toSecond + kHeadAngle, toSecond - kHeadAngle})
        AppendSegment(path, mx, my, mx + kHeadLength * std::cos(side), my + kHeadLength * std::sin(side));
}

void AppendItemLines(moLib::PathData& path, const CCellCheckItem& item, bool heads)
{
    AppendSegment(path, item.m_dX1, item.m_dY1, item.m_dX2, item.m_dY2);
    if (!heads)
        return;
    AppendArrowHead(path, item.m_dX1, item.m_dY1, item.m_dX2, item.m_dY2);
    if (item.m_bOneWay == 0)
        AppendArrowHead(path, item.m_dX2, item.m_dY2, item.m_dX1, item.m_dY1);
}

bool IsItemValid(const CCellCheckItem& item)
{
    // The bounds are strict: a longitude of exactly 180 fails, and so does NaN.
    const auto inside = [](double lon, double lat) { return lon > -180.0 && lon < 180.0 && lat > -90.0 && lat < 90.0; };
    return inside(item.m_dX1, item.m_dY1) && inside(item.m_dX2, item.m_dY2);
}

bool MayShowIn(const CCellCheckItem& item, double left, double bottom, double right, double top)
{
    // The heads stand at most their length off the line.
    return std::min(item.m_dX1, item.m_dX2) - kHeadLength <= right &&
           std::max(item.m_dX1, item.m_dX2) + kHeadLength >= left &&
           std::min(item.m_dY1, item.m_dY2) - kHeadLength <= top &&
           std::max(item.m_dY1, item.m_dY2) + kHeadLength >= bottom;
}

RadiusDegrees RadiusInDegrees(double lat, double metres)
{
    // Degrees of longitude shrink with the cosine of the latitude: at 60 degrees, about 111199
    // metres are 1 degree of latitude but 2 of longitude.
    return {metres * 180.0 / (std::cos(lat * kRadiansPerDegree) * kHalfMeridian), metres * 180.0 / kHalfMeridian};
}

}  // namespace checks
