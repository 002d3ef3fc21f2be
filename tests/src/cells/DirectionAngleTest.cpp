// The bearing of one position seen from another, over the four quadrants and their borders.
#include <gtest/gtest.h>

#include "cells/DirectionAngle.h"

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

}  // namespace
