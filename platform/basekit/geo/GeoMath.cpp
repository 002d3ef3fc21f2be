/*
 * Computes distances, unit conversions and plane coordinates on one sphere, whose radius is
 * derived from the half circumference so that degrees and metres agree throughout.
 */
#include "basekit/geo/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kRadius = basekit::kHalfCircumference / std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
}  // namespace

double CalDistance(double dLon1, double dLat1, double dLon2, double dLat2)
{
    const double phi1 = dLat1 * kRadiansPerDegree;
    const double phi2 = dLat2 * kRadiansPerDegree;
    const double dPhi = phi2 - phi1;
    // The 180 degree meridian needs no special case: from 179 to -179 the difference is -358
    // degrees, whose halved sine squared equals that of 2 degrees.
    const double dLambda = (dLon2 - dLon1) * kRadiansPerDegree;
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    // Rounding can lift the root just above 1 for opposite points, where asin would give NaN.
    return 2.0 * kRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double MeterToLon(double dMetres)
{
    return dMetres / basekit::kMetresPerDegree;
}
double MeterToLat(double dMetres)
{
    return dMetres / basekit::kMetresPerDegree;
}
double LonToMeter(double dDegrees)
{
    return dDegrees * basekit::kMetresPerDegree;
}
double LatToMeter(double dDegrees)
{
    return dDegrees * basekit::kMetresPerDegree;
}

BOOL IsValidLont(double dLon)
{
    return std::isfinite(dLon) && dLon >= -180.0 && dLon <= 180.0 && dLon != 0.0;
}
BOOL IsValidLati(double dLat)
{
    return std::isfinite(dLat) && dLat >= -90.0 && dLat <= 90.0 && dLat != 0.0;
}

void CalGeoXY(double dLon, double dLat, double& x, double& y, int)
{
    // Latitudes are kept off the poles, where the projection runs to infinity.
    const double phi = std::clamp(dLat, -89.9, 89.9) * kRadiansPerDegree;
    // Longitude 180 gives x = kHalfCircumference, about 20015806 m.
    x = kRadius * dLon * kRadiansPerDegree;
    y = kRadius * std::log(std::tan(std::numbers::pi / 4 + phi / 2));
}
