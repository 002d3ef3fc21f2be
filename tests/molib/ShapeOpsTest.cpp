/*
 * Checks polygon intersection and difference by cutting discs with wedges and with smaller discs,
 * then comparing the resulting areas with circle formulas. Coordinates are degrees around one
 * site, and the shapes are less than a thousandth of a degree in radius, so tolerances are
 * relative to the expected area. Each operation also takes an extent that clips its result; most
 * calls that are not about clipping pass the whole world. Inputs without area, or with coordinates
 * that are not finite, must give a polygon with no parts.
 */
#include "molib/geometry/ShapeOps.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/PathData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using namespace moLib;

constexpr double kDegree = std::numbers::pi / 180.0;
// Relative area error allowed by the polygon approximation of the curves (ShapeOps.h: 5.1e-5).
constexpr double kCurveTolerance = 1e-4;

// A site in degrees and a 50 m radius as the cell layers use them.
constexpr double kX = 116.3;
constexpr double kY = 39.9;
constexpr double kR = 50 * 9.013881377321074e-6;

// The ellipse is given by its bounding box, equally wide and high in degrees, so it is a circle in
// these coordinates. A radius of zero or NaN goes straight into the corners, which the degenerate
// cases rely on.
CMoEllipse Disc(double radius, double x = kX)
{
    return CMoEllipse::Make(x - radius, kY - radius, x + radius, kY + radius);
}

// A triangle from the site opening `halfAngle` degrees on each side of `direction`, reaching far
// beyond the discs it cuts.
CMoPolygon Wedge(double direction, double halfAngle)
{
    // The far side lies d times cos(halfAngle) from the apex. Even at 60 degrees that is 2.5 kR,
    // so it does not cut a disc of radius kR around the site.
    const double d = 5 * kR;
    const double a = (direction - halfAngle) * kDegree;
    const double b = (direction + halfAngle) * kDegree;
    return CMoPolygon::Make(PathData(
        {kX, kY, kX + d * std::cos(a), kY + d * std::sin(a), kX + d * std::cos(b), kY + d * std::sin(b)}, {0}));
}

const CMoRectangle kWorld = CMoRectangle::Make(-180, -90, 180, 90);

// Shoelace sum over a closed ring: positive when anticlockwise, negative when clockwise. Measuring
// from the site keeps the products small; with raw values near 116 and 40 they would be thousands,
// and subtracting them would lose digits of an area below 1e-6. The loop does not wrap round, so
// the last point must repeat the first.
double SignedRingArea(const PathData& path, int part)
{
    const auto xy = path.PartCoordinates(part);
    double twice = 0.0;
    for (std::size_t i = 0; i + 3 < xy.size(); i += 2)
        twice += (xy[i] - kX) * (xy[i + 3] - kY) - (xy[i + 2] - kX) * (xy[i + 1] - kY);
    return twice / 2;
}

TEST(ShapeOpsTest, SectorShapesMatchTheirAnalyticAreas)
{
    const double ri = kR / 3;
    struct Case {
        const char* name;
        CMoPolygon shape;
        double area;
    };
    // A sector with half-angle h in radians has area h times r squared, so 16 degrees on each side
    // gives 16 * kDegree * kR * kR. For rings the inner radius squared is taken off first.
    const Case cases[] = {
        {"wedge cut by a disc", Disc(kR).Intersect(Wedge(90, 16), kWorld), 16 * kDegree * kR * kR},
        {"ring", Disc(kR).Difference(Disc(ri), kWorld), std::numbers::pi * (kR * kR - ri * ri)},
        {"ring slice", Disc(kR).Difference(Disc(ri), kWorld).Intersect(Wedge(-30, 30), kWorld),
         30 * kDegree * (kR * kR - ri * ri)},
        {"disc inside a polygon", Wedge(0, 60).Intersect(Disc(kR / 10, kX + 2 * kR), kWorld),
         std::numbers::pi * kR * kR / 100},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.shape.GetArea(), c.area, c.area * kCurveTolerance) << c.name;
        const PathData& path = c.shape.GetPathData();
        ASSERT_GE(path.GetPartCount(), 1) << c.name;
        EXPECT_LT(SignedRingArea(path, 0), 0.0) << c.name << ": outer ring clockwise";
        EXPECT_EQ(path.GetPoint(0, 0), path.GetPoint(0, path.GetPointCount(0) - 1)) << c.name << ": ring closed";
    }
    const CMoPolygon ring = cases[1].shape;
    EXPECT_EQ(ring.GetParts().GetCount(), 2);
    EXPECT_FALSE(ring.IsPointIn(CMoPoint::Make(kX, kY)));
    // Half the radius lies between the hole's edge at kR / 3 and the outer edge at kR.
    EXPECT_TRUE(ring.IsPointIn(CMoPoint::Make(kX + kR / 2, kY)));
}

// The cell layer's construction: the wedge's apex lies 10 m out along the azimuth, so the slice
// cuts the inner disc off-centre; the area must not depend on the direction.
TEST(ShapeOpsTest, RingSlicesHaveTheSameAreaInEveryDirection)
{
    const double apexOffset = 10 * 9.013881377321074e-6;
    const double reach = 2 * (kR / std::cos(35 * kDegree) + kR) + 0.0008;
    const double ro = 2 * kR / 3;
    // In metres the outer radius is 33.3 and the inner one 33.3 - 16.7 + 5 = 21.7, so the apex, 10
    // out, stays inside the hole.
    const double ri = ro - kR / 3 + 5 * 9.013881377321074e-6;
    double first = 0.0;
    for (int azimuth = 0; azimuth < 360; ++azimuth) {
        const double ax = kX + std::sin(azimuth * kDegree) * apexOffset;
        const double ay = kY + std::cos(azimuth * kDegree) * apexOffset;
        // Azimuth runs clockwise from north, while cos and sin need an angle anticlockwise from
        // east, hence 90 - azimuth. East is azimuth 90 and gives 0, with 16 degrees on each side.
        const double a = (90 - azimuth - 16) * kDegree;
        const double b = (90 - azimuth + 16) * kDegree;
        const CMoPolygon wedge = CMoPolygon::Make(PathData({ax, ay, ax + reach * std::cos(a), ay + reach * std::sin(a),
                                                            ax + reach * std::cos(b), ay + reach * std::sin(b)},
                                                           {0}));
        const double area = Disc(ro).Difference(Disc(ri), kWorld).Intersect(wedge, kWorld).GetArea();
        if (azimuth == 0)
            first = area;
        // Both areas carry the curve error, so the tolerance is doubled.
        ASSERT_NEAR(area, first, first * 2 * kCurveTolerance) << "azimuth " << azimuth;
    }
    // Areas that were all zero would agree with each other as well.
    EXPECT_GT(first, 0.0);
}

TEST(ShapeOpsTest, ExtentClipsTheResult)
{
    const CMoRectangle eastHalf = CMoRectangle::Make(kX, -90, 180, 90);
    const double half = std::numbers::pi * kR * kR / 2;
    // The extent starts at the centre's x, so half the disc remains; the subtracted point has no
    // area and removes nothing.
    EXPECT_NEAR(Disc(kR).Difference(CMoPoint::Make(kX, kY), eastHalf).GetArea(), half, half * kCurveTolerance);
    EXPECT_NEAR(Disc(kR).Difference(Disc(kR), CMoRectangle()).GetArea(), 0.0, 1e-15);
}

TEST(ShapeOpsTest, DegenerateInputsGiveAnEmptyPolygon)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CMoPolygon empties[] = {
        Disc(0).Intersect(Wedge(0, 30), kWorld),
        Disc(0).Difference(Disc(kR), kWorld),
        Disc(nan).Difference(Disc(kR), kWorld),
        CMoEllipse::Make(kX, kY, kX + kR, std::numeric_limits<double>::infinity()).Intersect(Wedge(0, 30), kWorld),
        Disc(kR).Intersect(CMoLine::Make(PathData({kX, kY, kX + 1, kY}, {0})), kWorld),
        Disc(kR).Intersect(CMoPolygon::Make({}), kWorld),
        Disc(kR).Intersect(CMoEllipse(), kWorld),
        Disc(kR).Intersect(Disc(kR), CMoRectangle::Make(1, 1, 1, 2)),  // zero-width extent
        CMoPolygon::Make({}).Difference(Disc(kR), kWorld),
    };
    for (std::size_t i = 0; i < std::size(empties); ++i) {
        // A result without parts must still be a polygon object that can be asked for its parts.
        ASSERT_FALSE(empties[i].IsEmpty()) << i;
        EXPECT_EQ(empties[i].GetParts().GetCount(), 0) << i;
    }
    // Subtracting something without area subtracts nothing.
    const double disc = std::numbers::pi * kR * kR;
    EXPECT_NEAR(Disc(kR).Difference(CMoLine::Make({}), kWorld).GetArea(), disc, disc * kCurveTolerance);
}

}  // namespace
