#include "coverzones/ZoneOutline.h"

#include "basekit/geo/GeoMath.h"
#include "network/DirectionAngle.h"

#include <cmath>
#include <map>

namespace {

double BearingFromCell(const ZonePosition& cell, const ZonePosition& point)
{
    return CalcDirectionAngle(point.lon, point.lat, cell.lon, cell.lat);
}

}  // namespace

int ZoneSectorOf(const ZonePosition& cell, const ZonePoint& point, int width, int threshold)
{
    if (point.level < threshold)
        return -1;
    const int angle = static_cast<int>(CalcDirectionAngle(point.lon, point.lat, cell.lon, cell.lat));
    if (angle < 0 || angle > 360 || width < 1 || width > 360)
        return -1;
    return angle / width;
}

std::vector<ZonePosition> ZoneOutline(const ZonePosition& cell, std::span<const ZonePoint> points, int width,
                                      int threshold)
{
    // Per sector its farthest point and that point's distance.
    std::map<int, std::pair<ZonePosition, double>> farthest;
    for (const ZonePoint& point : points) {
        const int sector = ZoneSectorOf(cell, point, width, threshold);
        if (sector < 0)
            continue;
        const double distance = CalDistance(point.lon, point.lat, cell.lon, cell.lat);
        auto [entry, added] = farthest.try_emplace(sector, ZonePosition{point.lon, point.lat}, distance);
        if (!added && distance > entry->second.second)
            entry->second = {ZonePosition{point.lon, point.lat}, distance};
    }
    if (farthest.size() < 2)
        return {};
    std::vector<ZonePosition> ordered;
    ordered.reserve(farthest.size() + 1);
    for (const auto& [sector, point] : farthest)
        ordered.push_back(point.first);
    // A gap of more than a half circle between two neighbouring sectors: the points lie within
    // less than half of it, and the fan runs from after the gap.
    std::size_t start = 0;
    bool close = false;
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        if (std::fabs(BearingFromCell(cell, ordered[i]) - BearingFromCell(cell, ordered[i + 1])) > 180.0) {
            start = i + 1;
            close = true;
            break;
        }
    }
    if (!close)
        close = std::fabs(BearingFromCell(cell, ordered.front()) - BearingFromCell(cell, ordered.back())) < 180.0;
    std::vector<ZonePosition> outline;
    outline.reserve(ordered.size() + 1);
    for (std::size_t i = 0; i < ordered.size(); ++i)
        outline.push_back(ordered[(start + i) % ordered.size()]);
    if (close)
        outline.push_back(cell);
    return outline;
}
