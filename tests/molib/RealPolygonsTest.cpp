// Area and point-in-polygon on real polygons with holes, against oracles that use the ring
// orientation shapefiles store (outer rings clockwise, holes counter-clockwise).

#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/PathData.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace moLib;

PathData ReadPath(const SHPObject& shape)
{
    // The coordinates are interleaved as x, y, but the part starts stay vertex numbers: rings of 5
    // and 4 vertices give 18 doubles and the starts 0 and 5. All of it is copied, so the path
    // outlives the shape.
    std::vector<double> xy;
    for (int i = 0; i < shape.nVertices; ++i) {
        xy.push_back(shape.padfX[i]);
        xy.push_back(shape.padfY[i]);
    }
    return PathData(std::move(xy), std::vector<std::int32_t>(shape.panPartStart, shape.panPartStart + shape.nParts));
}

// Clockwise rings count positive; coordinates taken relative to (ox, oy) for precision.
double OrientedArea(const PathData& path, double ox, double oy)
{
    // The cross product is negative for clockwise rings, hence the subtraction. The clockwise unit
    // square (0,0), (0,1), (1,1), (1,0), (0,0) sums to -1 and gives area 1. No closing edge is
    // added, so rings must repeat their first vertex.
    double area = 0.0;
    for (int part = 0; part < path.GetPartCount(); ++part) {
        const auto xy = path.PartCoordinates(part);
        for (std::size_t i = 0; i + 3 < xy.size(); i += 2)
            area -= ((xy[i] - ox) * (xy[i + 3] - oy) - (xy[i + 2] - ox) * (xy[i + 1] - oy)) / 2;
    }
    return area;
}

// Sum of winding numbers: clockwise outer rings give -1, holes +1 back to 0.
int WindingNumber(const PathData& path, double x, double y)
{
    // An edge counts when y lies in its half-open range, so a vertex shared by two edges is not
    // counted twice. For that unit square and (0.5, 0.5), only the falling edge at x = 1 counts,
    // giving -1.
    int winding = 0;
    for (int part = 0; part < path.GetPartCount(); ++part) {
        const auto xy = path.PartCoordinates(part);
        for (std::size_t i = 0; i + 3 < xy.size(); i += 2) {
            const double x0 = xy[i], y0 = xy[i + 1], x1 = xy[i + 2], y1 = xy[i + 3];
            const double side = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0);
            if (y0 <= y && y1 > y && side > 0)
                ++winding;
            else if (y0 > y && y1 <= y && side < 0)
                --winding;
        }
    }
    return winding;
}

TEST(RealPolygonsTest, BlockGroupsWithHolesAgreeWithTheOrientationOracles)
{
    // The test fails, not skips, when the variable naming the data directory is unset.
    const char* testData = std::getenv("GEOPANE_TESTDATA");
    ASSERT_NE(testData, nullptr);
    const std::string file = std::string(testData) + "/shapefiles/misc/blockgroups.shp";
    const std::unique_ptr<SHPInfo, decltype(&SHPClose)> shp(SHPOpen(file.c_str(), "rb"), SHPClose);
    ASSERT_TRUE(shp) << file;
    int count = 0;
    SHPGetInfo(shp.get(), &count, nullptr, nullptr, nullptr);
    std::mt19937 random(7);
    int holed = 0;
    int tested = 0;
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<SHPObject, decltype(&SHPDestroyObject)> shape(SHPReadObject(shp.get(), i),
                                                                            SHPDestroyObject);
        ASSERT_TRUE(shape);
        const CMoPolygon polygon = CMoPolygon::Make(ReadPath(*shape));
        // Measuring from the shape's lower left corner keeps the products small, so large map
        // coordinates do not cost digits in their difference.
        const double oriented = OrientedArea(polygon.GetPathData(), shape->dfXMin, shape->dfYMin);
        EXPECT_NEAR(polygon.GetArea(), oriented, std::abs(oriented) * 1e-9) << "feature " << i;
        const CMoRectangle extent = polygon.GetExtent();
        // Exact equality is right here: bounds are picked from the coordinates, not computed.
        EXPECT_EQ(extent.GetLeft(), shape->dfXMin);
        EXPECT_EQ(extent.GetTop(), shape->dfYMax);
        holed += shape->nParts > 1;
        std::uniform_real_distribution<double> x(extent.GetLeft(), extent.GetRight());
        std::uniform_real_distribution<double> y(extent.GetBottom(), extent.GetTop());
        for (int k = 0; k < 20; ++k) {
            const double px = x(random);
            const double py = y(random);
            const bool inside = WindingNumber(polygon.GetPathData(), px, py) != 0;
            EXPECT_EQ(polygon.IsPointIn(CMoPoint::Make(px, py)), inside)
                << "feature " << i << " at " << px << ", " << py;
            tested += inside;
        }
    }
    // These guard against an empty success: some shape must have several rings, and over 1000 of
    // the random points, 20 per shape, must lie inside.
    EXPECT_GT(holed, 0);
    EXPECT_GT(tested, 1000);
}

}  // namespace
