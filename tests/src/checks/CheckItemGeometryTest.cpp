// The geometry the check layers draw: relation lines with their arrow heads, and radius circles.
#include <gtest/gtest.h>

#include "checks/CCellCheckItem.h"
#include "checks/CheckItemGeometry.h"

#include <cmath>

namespace {

constexpr double kHead = 0.0005;

// The parts of a path as (x1, y1, x2, y2).
std::vector<std::array<double, 4>> Segments(const moLib::PathData& path)
{
    std::vector<std::array<double, 4>> segments;
    for (int part = 0; part < path.GetPartCount(); ++part) {
        const moLib::Vertex a = path.GetPoint(part, 0);
        const moLib::Vertex b = path.GetPoint(part, 1);
        segments.push_back({a.x, a.y, b.x, b.y});
    }
    return segments;
}

TEST(CheckItemGeometryTest, AHeadPointsAtTheFirstCellAndATwoWayItemHasTwo)
{
    // From a cell at (120.0, 30.0) to one straight north at (120.0, 30.02).
    for (const int oneWay : {1, 0}) {
        SCOPED_TRACE(oneWay);
        moLib::PathData path;
        checks::AppendItemLines(path, CCellCheckItem(120.0, 30.0, 120.0, 30.02, oneWay));
        const auto segments = Segments(path);
        ASSERT_EQ(segments.size(), oneWay ? 3u : 5u);
        EXPECT_EQ(segments[0], (std::array<double, 4>{120.0, 30.0, 120.0, 30.02}));
        // Every stroke starts at the midpoint, 30 degrees off the line, 0.0005 degrees long; the
        // first head's strokes run north (toward the second cell), the second head's south.
        for (std::size_t s = 1; s < segments.size(); ++s) {
            const auto& [x1, y1, x2, y2] = segments[s];
            EXPECT_DOUBLE_EQ(x1, 120.0);
            EXPECT_NEAR(y1, 30.01, 1e-12);
            EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), kHead, 1e-12);
            EXPECT_NEAR(std::fabs(x2 - x1), kHead * 0.5, 1e-9);
            EXPECT_GT((y2 - y1) * (s <= 2 ? 1 : -1), 0.0) << "stroke " << s;
        }
    }
    // Without heads (the view too far out for them), and for two cells at one place: the line alone.
    moLib::PathData lineOnly;
    checks::AppendItemLines(lineOnly, CCellCheckItem(120.0, 30.0, 120.0, 30.02, 0), false);
    EXPECT_EQ(lineOnly.GetPartCount(), 1);
    moLib::PathData same;
    checks::AppendItemLines(same, CCellCheckItem(120.0, 30.0, 120.0, 30.0, 0));
    EXPECT_EQ(same.GetPartCount(), 1);
}

TEST(CheckItemGeometryTest, OnlyItemsOfTwoPlacedCellsAreValid)
{
    EXPECT_TRUE(checks::IsItemValid(CCellCheckItem(120.0, 30.0, 121.0, 31.0, 1)));
    EXPECT_FALSE(checks::IsItemValid(CCellCheckItem(-255.0, -255.0, 121.0, 31.0, 1)));
    EXPECT_FALSE(checks::IsItemValid(CCellCheckItem(120.0, 30.0, 180.0, 31.0, 1)));
    EXPECT_FALSE(checks::IsItemValid(CCellCheckItem(120.0, 90.0, 121.0, 31.0, 1)));
}

TEST(CheckItemGeometryTest, AnItemMayShowWhereItsLineOrHeadsReach)
{
    const CCellCheckItem item(120.0, 30.0, 120.0, 30.02, 0);
    EXPECT_TRUE(checks::MayShowIn(item, 119.9, 30.01, 120.1, 30.1));  // the view holds part of the line
    EXPECT_TRUE(checks::MayShowIn(item, 120.0004, 30.0, 120.1, 30.1));  // a head's stroke may reach it
    EXPECT_FALSE(checks::MayShowIn(item, 120.001, 29.0, 121.0, 31.0));  // beside the line
    EXPECT_FALSE(checks::MayShowIn(item, 119.0, 30.03, 121.0, 31.0));  // beyond its end
}

TEST(CheckItemGeometryTest, ARadiusTakesMoreLongitudeTowardThePoles)
{
    const checks::RadiusDegrees equator = checks::RadiusInDegrees(0.0, 1000.0);
    EXPECT_NEAR(equator.lat, 0.0089929, 1e-7);
    EXPECT_NEAR(equator.lon, 0.0089929, 1e-7);
    const checks::RadiusDegrees sixty = checks::RadiusInDegrees(60.0, 1000.0);
    EXPECT_NEAR(sixty.lat, equator.lat, 1e-12);
    EXPECT_NEAR(sixty.lon, 2 * equator.lon, 1e-7);
}

}  // namespace
