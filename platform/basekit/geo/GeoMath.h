#pragma once
// Geographic helpers. One model throughout: a sphere whose half circumference is
// 20015806.19786685 m (radius 6371008.77 m, the mean Earth radius), longitude x and
// latitude y in degrees.

#include "afx/core/Types.h"

#include <cmath>
#include <iterator>

namespace basekit {
inline constexpr double kHalfCircumference = 20015806.19786685;
inline constexpr double kMetresPerDegree = kHalfCircumference / 180.0;
}  // namespace basekit

// Great-circle distance in metres (haversine, stable for short distances).
double CalDistance(double dLon1, double dLat1, double dLon2, double dLat2);

// Metres along a great circle <-> degrees of arc; the same scale east-west and north-south,
// so offsets in metres map to the same shift anywhere on the map and the pairs are exact
// inverses of each other.
double MeterToLon(double dMetres);
double MeterToLat(double dMetres);
double LonToMeter(double dDegrees);
double LatToMeter(double dDegrees);

// A usable position: finite, within range, and not 0 (what receivers report without a fix).
BOOL IsValidLont(double dLon);
BOOL IsValidLati(double dLat);

// a and b agree to nDigits decimal digits: |a - b| < 0.5 * 10^-nDigits. Inline: searches over
// every sample's levels compare each one.
inline BOOL IsEqualDouble(double a, double b, int nDigits)
{
    // The usual digit counts skip the power.
    static constexpr double kHalfUnits[] = {0.5,  0.05,  0.005, 5e-4,  5e-5,  5e-6,  5e-7,  5e-8,
                                            5e-9, 5e-10, 5e-11, 5e-12, 5e-13, 5e-14, 5e-15, 5e-16};
    const double halfUnit = nDigits >= 0 && nDigits < static_cast<int>(std::size(kHalfUnits))
                                ? kHalfUnits[nDigits]
                                : 0.5 * std::pow(10.0, -nDigits);
    return std::fabs(a - b) < halfUnit;
}

// Plane coordinates in metres by the spherical Mercator projection (conformal, so bearings
// measured in the plane are the true ones); x grows eastwards, y northwards. The flag marks
// a western longitude; the projection needs no special case for it.
void CalGeoXY(double dLon, double dLat, double& x, double& y, int nWestFlag);
