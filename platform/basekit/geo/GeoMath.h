#pragma once
// Geographic helpers. One model throughout: a sphere whose half circumference is
// 20015806.19786685 m (radius 6371008.77 m, the mean Earth radius), longitude x and
// latitude y in degrees.

#include "afx/core/Types.h"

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

// a and b agree to nDigits decimal digits: |a - b| < 0.5 * 10^-nDigits.
BOOL IsEqualDouble(double a, double b, int nDigits);

// Plane coordinates in metres by the spherical Mercator projection (conformal, so bearings
// measured in the plane are the true ones); x grows eastwards, y northwards. The flag marks
// a western longitude; the projection needs no special case for it.
void CalGeoXY(double dLon, double dLat, double& x, double& y, int nWestFlag);
