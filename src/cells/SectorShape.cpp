#include "cells/SectorShape.h"

#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/ShapeOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sector {

namespace {

using moLib::Vertex;
using Triangle = std::array<Vertex, 3>;

constexpr double kTenMetres = 9.013881377321075e-5;
constexpr double kFiveMetres = 4.506940688660537e-5;
// The wedge reaches 2 (r / cos 35° + r) from its apex, and 0.0008 degrees more.
constexpr double kReachAngle = 0.6108647222222221;
constexpr double kReachMargin = 0.0008;
constexpr double kDefaultBeamWidth = 60.0;
constexpr double kOmniBeamWidth = 360.0;
constexpr int kSegments = moLib::kEllipseSegments;
constexpr double kStep = 2.0 * std::numbers::pi / kSegments;

// Vertex k of a disc's polygon, for any integer k (taken modulo the vertex count).
Vertex OnCircle(const Vertex& centre, double radius, int k)
{
    static const std::vector<Vertex> unit = [] {
        std::vector<Vertex> points(kSegments);
        for (int i = 0; i < kSegments; ++i)
            points[static_cast<std::size_t>(i)] = {std::cos(kStep * i), std::sin(kStep * i)};
        return points;
    }();
    const Vertex& u = unit[static_cast<std::size_t>(((k % kSegments) + kSegments) % kSegments)];
    return {centre.x + radius * u.x, centre.y + radius * u.y};
}

double Cross(const Vertex& o, const Vertex& a, const Vertex& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Sutherland-Hodgman: the part of the open ring inside the triangle, in the ring's own turning
// sense. Exact whenever that part is one piece, which holds for every use below.
std::vector<Vertex> ClipToTriangle(std::vector<Vertex> ring, const Triangle& t)
{
    const double turn = Cross(t[0], t[1], t[2]) > 0 ? 1.0 : -1.0;
    std::vector<Vertex> out;
    for (std::size_t e = 0; e < 3 && !ring.empty(); ++e) {
        const Vertex& a = t[e];
        const Vertex& b = t[(e + 1) % 3];
        out.clear();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Vertex& p = ring[i];
            const Vertex& q = ring[(i + 1) % ring.size()];
            const double dp = turn * Cross(a, b, p);
            const double dq = turn * Cross(a, b, q);
            if (dp >= 0)
                out.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                const double s = dp / (dp - dq);
                out.push_back({p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)});
            }
        }
        ring.swap(out);
    }
    // Vertices on a clipping line come out twice.
    ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
    while (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    return ring;
}

// The discs' vertex indexes first..last (counter-clockwise) whose chords cover every direction in
// which the centre sees the triangle. The triangle lies in front of the centre (its points are at
// least 10 m away along the azimuth's side), so those directions span less than half a turn.
std::pair<int, int> CoveringRange(const Vertex& centre, const Triangle& t)
{
    const auto angleOf = [&](const Vertex& p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    const double apex = angleOf(t[0]);
    double low = 0.0;
    double high = 0.0;
    for (std::size_t i = 1; i < 3; ++i) {
        const double delta = std::remainder(angleOf(t[i]) - apex, 2.0 * std::numbers::pi);
        low = std::min(low, delta);
        high = std::max(high, delta);
    }
    return {static_cast<int>(std::floor((apex + low) / kStep)), static_cast<int>(std::ceil((apex + high) / kStep))};
}

// The disc's polygon cut by the triangle: the fan of the covering chords from the centre holds
// all of the disc that the triangle can reach, and both are convex.
std::vector<Vertex> DiscPart(const Vertex& centre, double radius, const Triangle& t)
{
    const auto [first, last] = CoveringRange(centre, t);
    std::vector<Vertex> fan{centre};
    for (int k = first; k <= last; ++k)
        fan.push_back(OnCircle(centre, radius, k));
    return ClipToTriangle(std::move(fan), t);
}

// The ring between the two discs cut by the triangle, through the band of the covering chords.
// The caller makes sure the cut is one piece: the inner disc holds the apex and keeps off the
// triangle's far side.
std::vector<Vertex> RingPart(const Vertex& centre, double outer, double inner, const Triangle& t)
{
    const auto [first, last] = CoveringRange(centre, t);
    std::vector<Vertex> band;
    for (int k = first; k <= last; ++k)
        band.push_back(OnCircle(centre, outer, k));
    for (int k = last; k >= first; --k)
        band.push_back(OnCircle(centre, inner, k));
    return ClipToTriangle(std::move(band), t);
}

// What the fast paths stand for, through the map engine's area operations: for the rare slice
// that the triangle's far side cuts in two.
moLib::PathData EngineRingPart(const Vertex& centre, double outer, double inner, const Triangle& t)
{
    const moLib::CMoRectangle world = moLib::CMoRectangle::Make(-180, -90, 180, 90);
    const auto disc = [&](double r) { return moLib::CMoEllipse::Make(centre.x - r, centre.y - r, centre.x + r, centre.y + r); };
    const moLib::CMoPolygon wedge =
        moLib::CMoPolygon::Make(moLib::PathData({t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y}, {0}));
    return disc(outer).Difference(disc(inner), world).Intersect(wedge, world).GetPathData();
}

double DistanceToSegment(const Vertex& p, const Vertex& a, const Vertex& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double s = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

// Appends a counter-clockwise open ring as a closed ring in the given sense.
void AddRing(moLib::PathData& path, std::vector<Vertex> ring, bool clockwise)
{
    if (ring.size() < 3)
        return;
    if (clockwise)
        std::reverse(ring.begin(), ring.end());
    ring.push_back(ring.front());
    std::vector<double> xy;
    xy.reserve(ring.size() * 2);
    for (const Vertex& v : ring) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    }
    path.AddPart(xy);
}

std::vector<Vertex> Circle(const Vertex& centre, double radius)
{
    std::vector<Vertex> ring;
    for (int k = 0; k < kSegments; ++k)
        ring.push_back(OnCircle(centre, radius, k));
    return ring;
}

moLib::PathData OmniRing(const Vertex& centre, double radius)
{
    moLib::PathData path;
    // The hole's polygon must lie inside the ring's, whose chords come closest at cos(pi / N).
    if (radius * std::cos(std::numbers::pi / kSegments) <= kTenMetres)
        return path;
    AddRing(path, Circle(centre, radius), true);
    AddRing(path, Circle(centre, kTenMetres), false);
    return path;
}

} // namespace

std::array<Vertex, 3> MakeSectorPoints(double apexX, double apexY, double reach, double direction, int halfBeamWidth)
{
    const int n = halfBeamWidth / 2;
    const double d = reach + kReachMargin;
    const double a = (direction - n) * kRadiansPerDegree;
    const double b = (direction + n) * kRadiansPerDegree;
    return {{{apexX, apexY}, {apexX + d * std::cos(a), apexY + d * std::sin(a)}, {apexX + d * std::cos(b), apexY + d * std::sin(b)}}};
}

moLib::PathData Outline(const Cell& cell)
{
    const Vertex centre{cell.x, cell.y};
    const double r = cell.radius * kDegreesPerMetre;
    if (cell.beamWidth == kOmniBeamWidth)
        return OmniRing(centre, r / 2);
    const double beamWidth = cell.beamWidth > 0 && cell.beamWidth <= kOmniBeamWidth ? cell.beamWidth : kDefaultBeamWidth;
    const double azimuth = cell.azimuth * kRadiansPerDegree;
    const double apexX = cell.x + std::sin(azimuth) * kTenMetres;
    const double apexY = cell.y + std::cos(azimuth) * kTenMetres;
    const double reach = 2 * (r / std::cos(kReachAngle) + r);
    const Triangle wedge = MakeSectorPoints(apexX, apexY, reach, 90 - cell.azimuth, static_cast<int>(beamWidth * 0.5));

    moLib::PathData path;
    if (cell.carrierCount <= 0)
        return path;
    const double outer = cell.carrierIndex * r / cell.carrierCount;
    if (cell.carrierCount < 2 || cell.carrierIndex < 2) {
        AddRing(path, DiscPart(centre, outer, wedge), true);
        return path;
    }
    const double inner = outer - r / cell.carrierCount + kFiveMetres;
    if (!(inner < outer))
        return path;
    // The wedge keeps 10 m off the site, so a smaller inner disc takes nothing from it.
    if (inner <= kTenMetres) {
        AddRing(path, DiscPart(centre, outer, wedge), true);
        return path;
    }
    if (inner * std::cos(std::numbers::pi / kSegments) > kTenMetres && DistanceToSegment(centre, wedge[1], wedge[2]) >= inner) {
        AddRing(path, RingPart(centre, outer, inner, wedge), true);
        return path;
    }
    return EngineRingPart(centre, outer, inner, wedge);
}

} // namespace sector
