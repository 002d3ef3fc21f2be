// The bearing of one position seen from another, over the four quadrants and their borders, and
// the angle between such a bearing and an antenna's azimuth.
#include <gtest/gtest.h>

#include "network/DirectionAngle.h"

#include <array>
#include <cmath>

namespace {

TEST(DirectionAngleTest, ClockwiseFromNorthOnDegreeDifferences)
{
    struct Case {
        double lon, lat;  // the position looked at, from (116.0, 40.0)
        double bearing;
    };
    const double a = std::atan(0.5) * 57.29577951308232;  // 0.05 east (or west) for every 0.1 north (or south)
    const Case cases[] = {
        {116.0, 40.1, 0.0},  {116.1, 40.0, 90.0},       {116.0, 39.9, 180.0},      {115.9, 40.0, 270.0},
        {116.05, 40.1, a},   {116.05, 39.9, 180.0 - a}, {115.95, 39.9, 180.0 + a}, {115.95, 40.1, 360.0 - a},
        {116.1, 40.1, 45.0}, {116.0, 40.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CalcDirectionAngle(c.lon, c.lat, 116.0, 40.0), c.bearing, 1e-9) << c.lon << ", " << c.lat;
}

TEST(DirectionAngleTest, StaysBelow360AndMissingPositionsHaveNone)
{
    // West of north by an angle too small to take off 360.
    const double bearing = CalcDirectionAngle(-1e-14, 50.0, 0.0, 0.0);
    EXPECT_GE(bearing, 0.0);
    EXPECT_LT(bearing, 360.0);
    for (const auto& [lon1, lat1, lon2, lat2] :
         {std::array{-255.0, 40.0, 116.0, 40.0}, std::array{116.0, -255.0, 116.0, 40.0},
          std::array{116.0, 40.0, -255.0, 40.0}, std::array{116.0, 40.0, 116.0, -255.0}})
        EXPECT_EQ(CalcDirectionAngle(lon1, lat1, lon2, lat2), -255.0);
}

TEST(DirectionAngleTest, TheAngleOffAnAzimuthIsTheShorterWayRoundAcrossNorth)
{
    struct Case {
        double lon, lat;  // the point, seen from the cell at (116.0, 40.0)
        double azimuth;
        double angle;
    };
    const Case cases[] = {
        {116.1, 40.0, 350.0, 100.0},  // east of a cell facing just west of north
        {116.0, 40.1, 350.0, 10.0},  // north: across 0/360 the short way
        {116.0, 40.1, 10.0, 10.0},   {115.9, 40.0, 10.0, 100.0},  // west: 270 against 10 is 100 the other way round
        {116.0, 39.9, 0.0, 180.0},  // behind the antenna
        {116.0, 39.9, 359.0, 179.0}, {116.0, 39.9, 1.0, 179.0},
        {116.0, 40.1, 180.0, 180.0}, {116.0, 40.0, 123.0, 0.0},  // on the cell, whatever the azimuth
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleOffAzimuth(c.lon, c.lat, 116.0, 40.0, c.azimuth), c.angle, 1e-9)
            << c.lon << ", " << c.lat << " azimuth " << c.azimuth;
    EXPECT_EQ(AngleOffAzimuth(-255.0, 40.1, 116.0, 40.0, 0.0), -255.0);
    EXPECT_EQ(AngleOffAzimuth(116.0, 40.1, 116.0, -255.0, 0.0), -255.0);
}

}  // namespace
