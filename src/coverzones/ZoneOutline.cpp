#include "coverzones/ZoneOutline.h"

#include "network/DirectionAngle.h"

#include <cmath>
#include <map>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

double BearingFromCell(const ZonePosition& cell, const ZonePosition& point)
{
    return CalcDirectionAngle(point.lon, point.lat, cell.lon, cell.lat);
}

// A measure of the great-circle distance from the cell that orders points as CalDistance does
// (the haversine of the central angle) without its inverse functions.
class DistanceOrder {
public:
    explicit DistanceOrder(const ZonePosition& cell) : m_cell(cell), m_cosLat(std::cos(cell.lat * kRadiansPerDegree)) {}
    [[nodiscard]] double Of(const ZonePoint& point) const
    {
        const double halfLat = std::sin((point.lat - m_cell.lat) * kRadiansPerDegree / 2);
        const double halfLon = std::sin((point.lon - m_cell.lon) * kRadiansPerDegree / 2);
        return halfLat * halfLat + m_cosLat * std::cos(point.lat * kRadiansPerDegree) * halfLon * halfLon;
    }

private:
    ZonePosition m_cell;
    double m_cosLat;
};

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
    const DistanceOrder order(cell);
    for (const ZonePoint& point : points) {
        const int sector = ZoneSectorOf(cell, point, width, threshold);
        if (sector < 0)
            continue;
        const double distance = order.Of(point);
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
