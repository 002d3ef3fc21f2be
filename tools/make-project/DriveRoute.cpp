#include "make-project/DriveRoute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kBlock = DriveRoute::kBlockMetres;
// Grid directions east, north, west, south as unit steps, and their headings.
constexpr int kDirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr double kHeadings[4] = {90.0, 0.0, 270.0, 180.0};

struct Walker {
    double east = 0, north = 0;
    int dir = 0;
};

double HeadingOf(double de, double dn)
{
    return std::fmod(std::atan2(de, dn) * 180.0 / std::numbers::pi + 360.0, 360.0);
}

// Straight on to (east, north), one step at a time; the walker ends there.
void DriveTo(std::vector<RoutePoint>& route, size_t count, double step, Walker& w, double east, double north)
{
    const double length = std::hypot(east - w.east, north - w.north);
    const double heading = HeadingOf(east - w.east, north - w.north);
    const int steps = static_cast<int>(length / step);
    for (int i = 0; i < steps && route.size() < count; ++i)
        route.push_back({w.east + (east - w.east) * i / std::max(1, steps),
                         w.north + (north - w.north) * i / std::max(1, steps), heading});
    w.east = east;
    w.north = north;
}

void WalkGrid(std::vector<RoutePoint>& route, size_t count, double step, double limit, Walker& w, SampleRandom& random)
{
    double sinceCrossing = 0;
    while (route.size() < count) {
        route.push_back({w.east, w.north, kHeadings[w.dir]});
        w.east += kDirs[w.dir][0] * step;
        w.north += kDirs[w.dir][1] * step;
        sinceCrossing += step;
        if (sinceCrossing + 1e-9 < kBlock)
            continue;
        sinceCrossing = 0;
        // At a crossing: mostly straight on, sometimes left or right, always back inside the area.
        const double roll = random.Uniform();
        int next = roll < 0.6 ? w.dir : roll < 0.8 ? (w.dir + 1) % 4 : (w.dir + 3) % 4;
        for (int tries = 0; tries < 4; ++tries) {
            if (std::hypot(w.east + kDirs[next][0] * kBlock, w.north + kDirs[next][1] * kBlock) <= limit)
                break;
            next = (next + 1) % 4;
        }
        w.dir = next;
    }
}

// Once around the ring road, entering and leaving it where the walker is nearest.
void DriveRing(std::vector<RoutePoint>& route, size_t count, double step, double radius, Walker& w)
{
    const double start = std::atan2(w.north, w.east);
    DriveTo(route, count, step, w, radius * std::cos(start), radius * std::sin(start));
    const double angleStep = step / radius;
    double a = start;
    for (; route.size() < count && a < start + 2 * std::numbers::pi; a += angleStep)
        route.push_back({radius * std::cos(a), radius * std::sin(a), HeadingOf(-std::sin(a), std::cos(a))});
    w.east = radius * std::cos(a);
    w.north = radius * std::sin(a);
    // Back to the nearest crossing of the grid.
    DriveTo(route, count, step, w, std::round(w.east / kBlock) * kBlock, std::round(w.north / kBlock) * kBlock);
}
}  // namespace

namespace DriveRoute {
double GridLimit(double areaRadius)
{
    return std::max(kBlock, areaRadius);
}
double RingRadius(double areaRadius)
{
    return GridLimit(areaRadius) * 0.8;
}

std::vector<RoutePoint> Make(int points, double stepMetres, double areaRadius, SampleRandom& random)
{
    std::vector<RoutePoint> route;
    const size_t count = static_cast<size_t>(std::max(0, points));
    route.reserve(count);
    const double limit = GridLimit(areaRadius);
    const size_t stretch = static_cast<size_t>(40 * kBlock / stepMetres);
    Walker walker;
    // Drives alternate: a stretch of streets, then once around the ring road.
    while (route.size() < count) {
        WalkGrid(route, std::min(count, route.size() + stretch), stepMetres, limit, walker, random);
        DriveRing(route, count, stepMetres, RingRadius(areaRadius), walker);
    }
    return route;
}
}  // namespace DriveRoute
