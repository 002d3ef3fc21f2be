#pragma once
// A drive through the network: along a street grid (streets every 300 m,
// turning at crossings now and then) and around a ring road, one point per
// step of the given length.

#include "make-project/SampleRandom.h"

#include <vector>

struct RoutePoint {
    double east = 0;
    double north = 0;
    double heading = 0;  // degrees clockwise from north
};

namespace DriveRoute {
// The street grid's block side; streets run every block east-west and north-south.
inline constexpr double kBlockMetres = 300.0;
// How far from the centre the grid reaches, and the ring road's radius, in an area of that radius.
double GridLimit(double areaRadius);
double RingRadius(double areaRadius);

std::vector<RoutePoint> Make(int points, double stepMetres, double areaRadius, SampleRandom& random);
}  // namespace DriveRoute
