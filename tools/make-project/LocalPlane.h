#pragma once
// Metres east and north of the project's centre and back to degrees; a plane
// tangent at the centre is exact enough for one city's network and drives.

#include <cmath>
#include <numbers>

struct LocalPlane {
    double centreLongitude = 121.47;
    double centreLatitude = 31.23;

    static constexpr double kMetresPerDegree = 111320.0;

    double Longitude(double east) const
    {
        return centreLongitude + east / (kMetresPerDegree * std::cos(centreLatitude * std::numbers::pi / 180.0));
    }
    double Latitude(double north) const { return centreLatitude + north / kMetresPerDegree; }
};
