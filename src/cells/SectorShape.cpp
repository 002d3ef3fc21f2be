#include "cells/SectorShape.h"

#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/CircleVertices.h"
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

// Vertices first..last (counter-clockwise, any integers: taken modulo the vertex count) of a
// disc's polygon, appended to points.
void AddArc(std::vector<Vertex>& points, const Vertex& centre, double radius, int first, int last)
{
    const std::vector<Vertex>& unit = moLib::UnitCircleVertices();
    std::size_t i = static_cast<std::size_t>(((first % kSegments) + kSegments) % kSegments);
    for (int k = first; k <= last; ++k) {
        points.push_back({centre.x + radius * unit[i].x, centre.y + radius * unit[i].y});
        i = i + 1 == unit.size() ? 0 : i + 1;
    }
}

double Cross(const Vertex& o, const Vertex& a, const Vertex& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// One side of a triangle as a half-plane: Side is positive inside, Cut the point where the segment
// from p to q crosses the side's line.
struct HalfPlane {
    Vertex a;
    Vertex b;
    double turn;  // 1 for a counter-clockwise triangle, -1 for a clockwise one

    [[nodiscard]] double Side(const Vertex& p) const { return turn * Cross(a, b, p); }
    [[nodiscard]] Vertex Cut(const Vertex& p, const Vertex& q) const
    {
        const double dp = Side(p);
        const double s = dp / (dp - Side(q));
        return {p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)};
    }
};

std::array<HalfPlane, 3> SidesOf(const Triangle& t)
{
    const double turn = Cross(t[0], t[1], t[2]) > 0 ? 1.0 : -1.0;
    return {{{t[0], t[1], turn}, {t[1], t[2], turn}, {t[2], t[0], turn}}};
}

// Vertices on a clipping line come out twice.
void DropRepeats(std::vector<Vertex>& ring)
{
    ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
    while (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
}

// Sutherland-Hodgman: the part of the open ring inside the triangle, in the ring's own turning
// sense. Exact whenever that part is one piece, which holds for every use below.
std::vector<Vertex> ClipToTriangle(std::vector<Vertex> ring, const Triangle& t)
{
    std::vector<Vertex> out;
    for (const HalfPlane& side : SidesOf(t)) {
        if (ring.empty())
            break;
        out.clear();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Vertex& p = ring[i];
            const Vertex& q = ring[(i + 1) % ring.size()];
            const bool pIn = side.Side(p) >= 0;
            if (pIn)
                out.push_back(p);
            if (pIn != (side.Side(q) >= 0))
                out.push_back(side.Cut(p, q));
        }
        ring.swap(out);
    }
    DropRepeats(ring);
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
//
// A wedge as cells have it is cut from the fan directly: the centre lies behind both of its
// sides, its far side misses the fan, and along the arc each side is crossed once. The result is
// then the first crossing of the right side, the arc up to the left side, the crossing there and
// the apex, as Sutherland-Hodgman makes them (the same points by the same arithmetic, in the same
// order); any other triangle is clipped.
std::vector<Vertex> DiscPart(const Vertex& centre, double radius, const Triangle& t)
{
    const auto [first, last] = CoveringRange(centre, t);
    std::vector<Vertex> arc;
    arc.reserve(static_cast<std::size_t>(last - first + 2));
    AddArc(arc, centre, radius, first, last);
    const auto clipped = [&] {
        arc.insert(arc.begin(), centre);
        return ClipToTriangle(std::move(arc), t);
    };
    const auto [right, far, left] = SidesOf(t);
    if (!(right.Side(centre) < 0 && left.Side(centre) < 0))
        return clipped();
    const auto inside = [](const HalfPlane& side) { return [&side](const Vertex& v) { return side.Side(v) >= 0; }; };
    // The arc enters the right side at j and stays in; it leaves the left side at m for good.
    const auto j = std::find_if(arc.begin(), arc.end(), inside(right));
    if (j == arc.end())
        return {};
    const auto m = std::find_if_not(j, arc.end(), inside(left));
    if (!std::all_of(j, arc.end(), inside(right)) || !std::all_of(j, arc.end(), inside(far)) ||
        std::any_of(m, arc.end(), inside(left)))
        return clipped();
    const Vertex entry = right.Cut(j == arc.begin() ? centre : *(j - 1), *j);
    const Vertex back = right.Cut(arc.back(), centre);
    if (!(far.Side(entry) >= 0 && far.Side(back) >= 0 && left.Side(entry) >= 0 && left.Side(back) < 0))
        return clipped();
    std::vector<Vertex> ring{entry};
    ring.insert(ring.end(), j, m);
    if (m == j)
        ring.push_back(left.Cut(entry, *j));
    else
        ring.push_back(m == arc.end() ? left.Cut(arc.back(), back) : left.Cut(*(m - 1), *m));
    ring.push_back(left.Cut(back, entry));
    DropRepeats(ring);
    return ring;
}

// The ring between the two discs cut by the triangle, through the band of the covering chords.
// The caller makes sure the cut is one piece: the inner disc holds the apex and keeps off the
// triangle's far side.
std::vector<Vertex> RingPart(const Vertex& centre, double outer, double inner, const Triangle& t)
{
    const auto [first, last] = CoveringRange(centre, t);
    std::vector<Vertex> band;
    AddArc(band, centre, outer, first, last);
    const std::ptrdiff_t outerCount = std::ssize(band);
    AddArc(band, centre, inner, first, last);
    std::reverse(band.begin() + outerCount, band.end());
    return ClipToTriangle(std::move(band), t);
}

// What the fast paths stand for, through the map engine's area operations: for the rare slice
// that the triangle's far side cuts in two.
moLib::PathData EngineRingPart(const Vertex& centre, double outer, double inner, const Triangle& t)
{
    const moLib::CMoRectangle world = moLib::CMoRectangle::Make(-180, -90, 180, 90);
    const auto disc = [&](double r) {
        return moLib::CMoEllipse::Make(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    };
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
void AddRing(moLib::PathData& path, const std::vector<Vertex>& ring, bool clockwise)
{
    if (ring.size() < 3)
        return;
    std::vector<double> xy;
    xy.reserve(ring.size() * 2 + 2);
    const auto add = [&](const Vertex& v) {
        xy.push_back(v.x);
        xy.push_back(v.y);
    };
    if (clockwise)
        std::for_each(ring.rbegin(), ring.rend(), add);
    else
        std::for_each(ring.begin(), ring.end(), add);
    add(clockwise ? ring.back() : ring.front());
    path.AddPart(xy);
}

std::vector<Vertex> Circle(const Vertex& centre, double radius)
{
    std::vector<Vertex> ring;
    ring.reserve(kSegments);
    AddArc(ring, centre, radius, 0, kSegments - 1);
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

// The disc a directed cell's sector is cut from, and the one a carrier's slice leaves out; r is
// the site radius in degrees.
double OuterRadius(const Cell& cell, double r)
{
    return cell.carrierIndex * r / cell.carrierCount;
}
double InnerRadius(const Cell& cell, double r, double outer)
{
    return outer - r / cell.carrierCount + kFiveMetres;
}

}  // namespace

std::array<Vertex, 3> MakeSectorPoints(double apexX, double apexY, double reach, double direction, int halfBeamWidth)
{
    const int n = halfBeamWidth / 2;
    const double d = reach + kReachMargin;
    const double a = (direction - n) * kRadiansPerDegree;
    const double b = (direction + n) * kRadiansPerDegree;
    return {{{apexX, apexY},
             {apexX + d * std::cos(a), apexY + d * std::sin(a)},
             {apexX + d * std::cos(b), apexY + d * std::sin(b)}}};
}

moLib::CircleHint Discs(const Cell& cell)
{
    const double r = cell.radius * kDegreesPerMetre;
    if (cell.beamWidth == kOmniBeamWidth)
        return {cell.x, cell.y, {r / 2, kTenMetres}, 2};
    const double outer = OuterRadius(cell, r);
    return {cell.x, cell.y, {outer, InnerRadius(cell, r, outer)}, 2};
}

moLib::PathData Outline(const Cell& cell)
{
    const Vertex centre{cell.x, cell.y};
    const double r = cell.radius * kDegreesPerMetre;
    if (cell.beamWidth == kOmniBeamWidth)
        return OmniRing(centre, r / 2);
    const double beamWidth =
        cell.beamWidth > 0 && cell.beamWidth <= kOmniBeamWidth ? cell.beamWidth : kDefaultBeamWidth;
    const double azimuth = cell.azimuth * kRadiansPerDegree;
    const double apexX = cell.x + std::sin(azimuth) * kTenMetres;
    const double apexY = cell.y + std::cos(azimuth) * kTenMetres;
    const double reach = 2 * (r / std::cos(kReachAngle) + r);
    const Triangle wedge = MakeSectorPoints(apexX, apexY, reach, 90 - cell.azimuth, static_cast<int>(beamWidth * 0.5));

    moLib::PathData path;
    // A beam narrower than 4 degrees gives a wedge whose sides coincide: nothing to draw.
    if (cell.carrierCount <= 0 || Cross(wedge[0], wedge[1], wedge[2]) == 0)
        return path;
    const double outer = OuterRadius(cell, r);
    if (cell.carrierCount < 2 || cell.carrierIndex < 2) {
        AddRing(path, DiscPart(centre, outer, wedge), true);
        return path;
    }
    const double inner = InnerRadius(cell, r, outer);
    if (!(inner < outer))
        return path;
    // The wedge keeps 10 m off the site, so a smaller inner disc takes nothing from it.
    if (inner <= kTenMetres) {
        AddRing(path, DiscPart(centre, outer, wedge), true);
        return path;
    }
    if (inner * std::cos(std::numbers::pi / kSegments) > kTenMetres &&
        DistanceToSegment(centre, wedge[1], wedge[2]) >= inner) {
        AddRing(path, RingPart(centre, outer, inner, wedge), true);
        return path;
    }
    return EngineRingPart(centre, outer, inner, wedge);
}

}  // namespace sector
