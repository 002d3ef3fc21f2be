// The outline of a cell against corners worked out by hand: the apex 10 m out along the
// azimuth, the wedge's sides (half of the half beam width either side of the azimuth, seen from
// the apex) meeting the site-radius circle, rings for omni cells, carrier slices.
#include "cells/SectorShape.h"
#include "cells/CellLayerNames.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kMetre = sector::kDegreesPerMetre;
constexpr double kSiteX = 116.3;
constexpr double kSiteY = 39.9;

struct Metres {
    double east;
    double north;
};

double DistanceFromSite(const moLib::Vertex& v)
{
    return std::hypot(v.x - kSiteX, v.y - kSiteY) / kMetre;
}

// Where the ray from the apex at bearing (degrees clockwise from north) leaves the circle of
// radius around the site.
Metres RayMeetsCircle(Metres apex, double bearing, double radius)
{
    const double a = bearing * std::numbers::pi / 180.0;
    const double ux = std::sin(a);
    const double uy = std::cos(a);
    const double b = apex.east * ux + apex.north * uy;
    const double t = -b + std::sqrt(b * b + radius * radius - apex.east * apex.east - apex.north * apex.north);
    return {apex.east + t * ux, apex.north + t * uy};
}

// The outline has a vertex within tolerance metres of the point.
bool HasVertexNear(const moLib::PathData& outline, Metres at, double tolerance)
{
    for (int p = 0; p < outline.GetPartCount(); ++p) {
        for (int i = 0; i < outline.GetPointCount(p); ++i) {
            const moLib::Vertex v = outline.GetPoint(p, i);
            if (std::hypot((v.x - kSiteX) / kMetre - at.east, (v.y - kSiteY) / kMetre - at.north) <= tolerance)
                return true;
        }
    }
    return false;
}

std::pair<double, double> DistanceRange(const moLib::PathData& outline, int part)
{
    double nearest = 1e9;
    double farthest = 0.0;
    for (int i = 0; i < outline.GetPointCount(part); ++i) {
        const double d = DistanceFromSite(outline.GetPoint(part, i));
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    return {nearest, farthest};
}

}  // namespace

TEST(SectorShape, WedgesPointAlongTheAzimuthAndOpenHalfTheBeamWidth)
{
    struct Case {
        double azimuth;
        double beamWidth;
        int radius;
        double halfOpening;  // degrees either side of the azimuth, from the apex
    };
    const Case cases[] = {
        {0, 65, 50, 16},     {90, 65, 50, 16}, {359, 65, 50, 16},
        {0, 120, 100, 30},   {45, 30, 80, 7},  // 30 / 2 = 15, halved with truncation: 7
        {180, -255, 50, 15}, {270, 0, 50, 15}, {10, 400, 50, 15},  // outside (0, 360]: 60 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "azimuth " << c.azimuth << ", beam width " << c.beamWidth);
        const moLib::PathData outline = sector::Outline({c.azimuth, kSiteX, kSiteY, c.beamWidth, c.radius, 1, 1});
        ASSERT_EQ(outline.GetPartCount(), 1);
        const double a = c.azimuth * std::numbers::pi / 180.0;
        const Metres apex{10.0 * std::sin(a), 10.0 * std::cos(a)};
        // The circle is a polygon of the engine's: its vertices lie on it, its chords within a
        // few centimetres inside.
        EXPECT_TRUE(HasVertexNear(outline, apex, 0.01));
        EXPECT_TRUE(HasVertexNear(outline, RayMeetsCircle(apex, c.azimuth - c.halfOpening, c.radius), 0.3));
        EXPECT_TRUE(HasVertexNear(outline, RayMeetsCircle(apex, c.azimuth + c.halfOpening, c.radius), 0.3));
        const auto [nearest, farthest] = DistanceRange(outline, 0);
        EXPECT_NEAR(nearest, 10.0, 0.01);
        EXPECT_NEAR(farthest, c.radius, 0.01);
    }
}

TEST(SectorShape, OmniCellsAreRingsAndCarriersSlicesOneBehindTheOther)
{
    struct Case {
        double beamWidth;
        int carrierCount;
        int carrierIndex;
        double inner;  // metres from the site
        double outer;
        int parts;
    };
    const Case cases[] = {
        {360, 1, 1, 10, 25, 2},  // a ring from 10 m to half the radius
        {360, 3, 2, 10, 25, 2},  // whatever the carriers
        {65, 3, 1, 10, 50.0 / 3, 1},  // the first carrier reaches from the apex
        {65, 3, 2, 50.0 / 3 + 5, 100.0 / 3, 1},
        {65, 3, 3, 100.0 / 3 + 5, 50, 1},
        {65, 2, 1, 10, 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "beam width " << c.beamWidth << ", carrier " << c.carrierIndex << " of "
                                        << c.carrierCount);
        const moLib::PathData outline =
            sector::Outline({0, kSiteX, kSiteY, c.beamWidth, 50, c.carrierCount, c.carrierIndex});
        ASSERT_EQ(outline.GetPartCount(), c.parts);
        double nearest = 1e9;
        double farthest = 0.0;
        for (int p = 0; p < outline.GetPartCount(); ++p) {
            const auto [n, f] = DistanceRange(outline, p);
            nearest = std::min(nearest, n);
            farthest = std::max(farthest, f);
        }
        EXPECT_NEAR(nearest, c.inner, 0.05);
        EXPECT_NEAR(farthest, c.outer, 0.05);
    }
}

TEST(SectorShape, ARadiusThatLeavesNothingOfTheWedgeGivesNoOutline)
{
    // The apex lies 10 m out: a 5 m site radius holds none of the wedge.
    EXPECT_TRUE(sector::Outline({0, kSiteX, kSiteY, 65, 5, 1, 1}).IsEmpty());
    EXPECT_FALSE(sector::Outline({0, kSiteX, kSiteY, 360, 30, 1, 1}).IsEmpty());
}

namespace {

// The cell's outline through the map engine's own area operations: the disc of the site radius
// (of the carrier's part of it) less the inner disc, cut by the wedge; a ring for omni cells.
moLib::PathData EngineOutline(const sector::Cell& c)
{
    const moLib::CMoRectangle world = moLib::CMoRectangle::Make(-180, -90, 180, 90);
    const auto disc = [&](double r) { return moLib::CMoEllipse::Make(c.x - r, c.y - r, c.x + r, c.y + r); };
    const double r = c.radius * kMetre;
    if (c.beamWidth == 360)
        return disc(r / 2).Difference(disc(10 * kMetre), world).GetPathData();
    const double beamWidth = c.beamWidth > 0 && c.beamWidth <= 360 ? c.beamWidth : 60;
    const double a = c.azimuth * sector::kRadiansPerDegree;
    const auto t = sector::MakeSectorPoints(c.x + std::sin(a) * 10 * kMetre, c.y + std::cos(a) * 10 * kMetre,
                                            2 * (r / std::cos(35 * sector::kRadiansPerDegree) + r), 90 - c.azimuth,
                                            static_cast<int>(beamWidth * 0.5));
    const moLib::CMoPolygon wedge =
        moLib::CMoPolygon::Make(moLib::PathData({t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y}, {0}));
    const double outer = c.carrierIndex * r / c.carrierCount;
    if (c.carrierCount < 2 || c.carrierIndex < 2)
        return disc(outer).Intersect(wedge, world).GetPathData();
    const double inner = outer - r / c.carrierCount + 5 * kMetre;
    return disc(outer).Difference(disc(inner), world).Intersect(wedge, world).GetPathData();
}

// Every vertex of the outline lies within a millimetre of one of the engine's (which may cut a
// slice as a sector with a hole at its apex instead).
bool VerticesAmong(const moLib::PathData& outline, const moLib::PathData& engine)
{
    for (int i = 0; i < outline.GetPointCount(); ++i) {
        const double x = outline.Coordinates()[2 * i];
        const double y = outline.Coordinates()[2 * i + 1];
        bool near = false;
        for (int k = 0; k < engine.GetPointCount() && !near; ++k)
            near = std::hypot(engine.Coordinates()[2 * k] - x, engine.Coordinates()[2 * k + 1] - y) < 0.001 * kMetre;
        if (!near)
            return false;
    }
    return true;
}

// The area, in square metres, that one of the outlines covers and the other does not.
double AreaApart(const moLib::PathData& a, const moLib::PathData& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty() ? 0.0 : 1e9;
    const moLib::CMoRectangle world = moLib::CMoRectangle::Make(-180, -90, 180, 90);
    const moLib::CMoPolygon pa = moLib::CMoPolygon::Make(a);
    const moLib::CMoPolygon pb = moLib::CMoPolygon::Make(b);
    return (pa.Difference(pb, world).GetArea() + pb.Difference(pa, world).GetArea()) / (kMetre * kMetre);
}

}  // namespace

TEST(SectorShape, OutlinesAreTheOnesTheEnginesAreaOperationsGive)
{
    const sector::Cell cases[] = {
        {0, kSiteX, kSiteY, 65, 50, 1, 1},     {90, kSiteX, kSiteY, 65, 50, 1, 1},
        {0.4, kSiteX, kSiteY, 65, 50, 1, 1},   {359.6, kSiteX, kSiteY, 65, 50, 1, 1},
        {360, kSiteX, kSiteY, 65, 50, 1, 1},   {213.7, kSiteX, kSiteY, 33, 800, 1, 1},
        {45, kSiteX, kSiteY, 120, 3000, 1, 1}, {270, kSiteX, kSiteY, -255, 50, 1, 1},
        {0, kSiteX, kSiteY, 65, 50, 3, 1},     {0, kSiteX, kSiteY, 65, 50, 3, 2},
        {359.9, kSiteX, kSiteY, 65, 50, 3, 3}, {120, kSiteX, kSiteY, 65, 200, 4, 2},
        {-255, kSiteX, kSiteY, 360, 50, 1, 1}, {-255, kSiteX, kSiteY, 360, 50, 3, 2},
        {10, kSiteX, kSiteY, 3, 50, 1, 1},  // half of the half beam width is 0: no wedge
        {0, kSiteX, kSiteY, 65, 11, 1, 1},  // the radius barely passes the apex
    };
    for (const sector::Cell& c : cases) {
        SCOPED_TRACE(testing::Message() << "azimuth " << c.azimuth << ", beam width " << c.beamWidth << ", radius "
                                        << c.radius << ", carrier " << c.carrierIndex << " of " << c.carrierCount);
        const moLib::PathData outline = sector::Outline(c);
        const moLib::PathData engine = EngineOutline(c);
        EXPECT_EQ(outline.IsEmpty(), engine.IsEmpty());
        EXPECT_TRUE(VerticesAmong(outline, engine));
        EXPECT_LT(AreaApart(outline, engine), 1e-4);
    }
}

TEST(CellLayerNames, TechnologyAndTableFollowTheName)
{
    struct Case {
        const char* name;
        int protocol;
        const char* table;
    };
    const Case cases[] = {
        {"Map-Network-Cell", 1, "tbl_Cell"},           {"Map-Network-Cell_GSM", 2, "tbl_Cell_GSM"},
        {"Map-Network-Cell_LTE", 7, "tbl_Cell"},       {"Map-Network-Cell_WCDMA", 4, "tbl_Cell_WCDMA"},
        {"Map-Network-Cell_CDMA", 5, "tbl_Cell_CDMA"}, {"Map-Stream-RSCP", 0, "tbl_Cell"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellLayerProtocol(c.name), c.protocol) << c.name;
        EXPECT_EQ(CellTableOfLayer(c.name), CString(c.table)) << c.name;
    }
}
