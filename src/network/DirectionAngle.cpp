/*
 * Computes a compass bearing from coordinate differences by finding an acute angle and placing it
 * in its quadrant, then measures how far such a bearing lies from an azimuth.
 */
#include "network/DirectionAngle.h"

#include <cmath>

namespace {
constexpr double kNoValue = -255.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
}  // namespace

double CalcDirectionAngle(double lon1, double lat1, double lon2, double lat2)
{
    if (lon1 == kNoValue || lat1 == kNoValue || lon2 == kNoValue || lat2 == kNoValue)
        return kNoValue;
    const double dx = lon1 - lon2;
    const double dy = lat1 - lat2;
    // Due east and west have no latitude difference to divide by, so they keep 90.
    double a = 90.0;
    if (dy != 0.0)
        a = std::atan(std::fabs(dx) / std::fabs(dy)) * kDegreesPerRadian;
    else if (dx == 0.0)
        return 0.0;
    // With both differences of size 1, a is 45: north-east gives 45, south-east 135, south-west
    // 225 and north-west 315.
    double angle = 0.0;
    if (dy >= 0.0)
        angle = dx >= 0.0 ? a : 360.0 - a;
    else
        angle = dx <= 0.0 ? 180.0 + a : 180.0 - a;
    // A westward difference too small to show in the angle would round to 360.
    return angle >= 360.0 ? angle - 360.0 : angle;
}

double AngleOffAzimuth(double x, double y, double cellX, double cellY, double azimuth)
{
    if (x == kNoValue || y == kNoValue || cellX == kNoValue || cellY == kNoValue)
        return kNoValue;
    // Without this, the bearing 0 of equal positions would be compared with the azimuth, giving
    // 120 for an azimuth of 120.
    if (x == cellX && y == cellY)
        return 0.0;
    // A bearing of 350 against an azimuth of 10 differs by 340, which folds to 20.
    const double off = std::fabs(CalcDirectionAngle(x, y, cellX, cellY) - azimuth);
    return off > 180.0 ? 360.0 - off : off;
}
