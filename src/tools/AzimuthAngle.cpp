/*
 * Works out the angle at a cell from three squared side lengths by the law of cosines, treating
 * longitude and latitude as flat coordinates. AngleToAzimuth has AzimuthLineEnd place the end of
 * the azimuth line and passes that end on to AngleAtCell.
 */
#include "tools/AzimuthAngle.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kDegreesPerMetre = 9.013881377321074e-06;
constexpr double kRadiusFactor = 1.5;

double Squared(double dx, double dy)
{
    return dx * dx + dy * dy;
}
}  // namespace

void AzimuthLineEnd(double cellX, double cellY, double azimuth, int radius, double& endX, double& endY)
{
    // Turns a bearing into the counterclockwise angle from east that cos and sin expect: azimuth 0
    // gives 90 degrees, so the line runs north, and azimuth 90 gives 0, so it runs east.
    const double theta = (90.0 - azimuth) * kRadiansPerDegree;
    const double length = radius * kRadiusFactor * kDegreesPerMetre;
    endX = cellX + std::cos(theta) * length;
    endY = cellY + std::sin(theta) * length;
}

double AngleAtCell(double x, double y, double cellX, double cellY, double endX, double endY)
{
    const double toPoint = Squared(cellX - x, cellY - y);
    const double toEnd = Squared(endX - cellX, endY - cellY);
    const double across = Squared(endX - x, endY - y);
    const double denominator = 2.0 * std::sqrt(toEnd * toPoint);
    if (denominator == 0.0)
        return 0.0;
    return std::acos(std::clamp((toEnd + toPoint - across) / denominator, -1.0, 1.0)) * kDegreesPerRadian;
}

std::optional<double> AngleToAzimuth(double x, double y, double cellX, double cellY, double azimuth, int radius,
                                     double& endX, double& endY)
{
    if (azimuth == kUnsetAzimuth)
        return std::nullopt;
    AzimuthLineEnd(cellX, cellY, azimuth, radius, endX, endY);
    return AngleAtCell(x, y, cellX, cellY, endX, endY);
}
