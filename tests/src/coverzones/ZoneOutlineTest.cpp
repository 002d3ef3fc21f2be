// The outline of a coverage zone from the positions of a cell's samples: one farthest point per
// sector, a ring all around the cell or a fan that begins after its gap and closes at the cell.
#include "coverzones/ZoneOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr ZonePosition kCell{121.0, 31.0};

// A point at the bearing (degrees from north), distance (degrees) and level from the cell.
ZonePoint At(double bearing, double distance = 0.01, int level = -70)
{
    const double radians = bearing * 3.14159265358979323846 / 180.0;
    return {kCell.lon + std::sin(radians) * distance, kCell.lat + std::cos(radians) * distance, level};
}

// The bearings of the outline's points, -1 for the cell itself.
std::vector<int> Bearings(const std::vector<ZonePosition>& outline)
{
    std::vector<int> bearings;
    for (const ZonePosition& p : outline) {
        if (p.lon == kCell.lon && p.lat == kCell.lat) {
            bearings.push_back(-1);
            continue;
        }
        double b = std::atan2(p.lon - kCell.lon, p.lat - kCell.lat) * 180.0 / 3.14159265358979323846;
        bearings.push_back(static_cast<int>(std::lround(b < 0 ? b + 360.0 : b)));
    }
    return bearings;
}

TEST(ZoneOutline, RingsAndFansFollowTheGapsBetweenSectors)
{
    struct Case {
        std::vector<ZonePoint> points;
        std::vector<int> bearings;
    };
    const Case cases[] = {
        // All around: no gap above 180 and first and last 290 apart: a ring without the cell.
        {{At(10), At(100), At(200), At(300)}, {10, 100, 200, 300}},
        // Within less than a half circle: closed at the cell.
        {{At(10), At(50), At(120)}, {10, 50, 120, -1}},
        // A fan across north begins after its gap.
        {{At(10), At(250)}, {250, 10, -1}},
        // One sector alone makes no zone.
        {{At(10), At(20, 0.02)}, {}},
        // The farthest point of a sector stands for it.
        {{At(10, 0.01), At(12, 0.03), At(14, 0.02), At(100)}, {12, 100, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bearings(ZoneOutline(kCell, c.points, 30, -95)), c.bearings) << c.bearings.size();
}

TEST(ZoneOutline, LevelsBelowTheThresholdAndWidthsOutOfRangeHaveNoSector)
{
    EXPECT_EQ(ZoneSectorOf(kCell, At(100, 0.01, -95), 30, -95), 3);
    EXPECT_EQ(ZoneSectorOf(kCell, At(100, 0.01, -96), 30, -95), -1);
    for (const int width : {0, -5, 361})
        EXPECT_EQ(ZoneSectorOf(kCell, At(100), width, -95), -1) << width;
    // A width that does not divide 360 leaves a narrower last sector.
    EXPECT_EQ(ZoneSectorOf(kCell, At(359), 100, -95), 3);
    EXPECT_TRUE(ZoneOutline(kCell, std::vector<ZonePoint>{At(10), At(200)}, 0, -95).empty());
}

}  // namespace
