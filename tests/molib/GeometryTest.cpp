/*
 * Checks the geometry wrappers against small figures whose lengths, areas and distances can be
 * worked out by hand. Two helpers build point lists and a holed square, which the tests then
 * measure, move or edit. Much of it pins down ownership: GetParts and its Item reach into the
 * shape, so edits through them change it, while points, extents and centres come back as copies.
 * The rest fixes the edge rules, such as boundaries counting as inside and an empty shape being
 * infinitely far away.
 */
#include "molib/core/Factory.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPoints.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/PathData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace moLib;

// Keeps the vertices in the order given and does not close a ring; a caller wanting a closed one
// repeats the first vertex.
CMoPoints PointsOf(std::initializer_list<Vertex> vertices)
{
    CMoPoints points = CMoPoints::Make();
    for (const Vertex& v : vertices)
        points.Add(CMoPoint::Make(v.x, v.y));
    return points;
}

// A 10 x 10 square (clockwise, as shapefiles store outer rings) with a 2 x 2 hole.
CMoPolygon SquareWithHole()
{
    CMoPolygon polygon = CMoPolygon::Make({});
    polygon.GetParts().Add(PointsOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    polygon.GetParts().Add(PointsOf({{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}}));
    return polygon;
}

TEST(GeometryTest, CreateDispatchAcceptsOnlyTheWrappersKindAndHonoursTheFailureSwitch)
{
    CMoPoint point;
    // A refused kind must leave the wrapper usable, since the next line creates the right object
    // through the same variable.
    EXPECT_FALSE(point.CreateDispatch("MapObjects2.Line"));
    ASSERT_TRUE(point.CreateDispatch("MapObjects2.Point"));
    EXPECT_EQ(point.GetX(), 0.0);

    CMoLine line;
    line.AttachDispatch(point.GetDispatch());  // a Point is not a Line
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_THROW((void)line.GetLength(), std::logic_error);

    // The switch is static and works by id: Rectangle can still be created while Points cannot. It
    // outlasts the failed call, so it has to be cleared before Points can be created again.
    Factory::FailCreation("MapObjects2.Points");
    CMoPoints points;
    EXPECT_FALSE(points.CreateDispatch("MapObjects2.Points"));
    EXPECT_TRUE(CMoRectangle().CreateDispatch("MapObjects2.Rectangle"));
    Factory::ClearFailures();
    EXPECT_TRUE(points.CreateDispatch("MapObjects2.Points"));
    for (const char* id : {"MapObjects2.Polygon", "MapObjects2.Ellipse", "MapObjects2.Parts"})
        EXPECT_TRUE(Factory::IsRegistered(id)) << id;
}

// The distance tool's use: points collected, then re-added as the line's only part each time.
TEST(GeometryTest, PartsCopyOnAddAndItemIsALiveViewWhilePointItemsAreCopies)
{
    CMoLine line;
    ASSERT_TRUE(line.CreateDispatch("MapObjects2.Line"));
    CMoPoints clicked = PointsOf({{0, 0}, {3, 4}});
    line.GetParts().Add(clicked);
    clicked.Add(CMoPoint::Make(3, 0));
    EXPECT_EQ(line.GetParts().Item(0).GetCount(), 2);  // the line took a copy
    EXPECT_DOUBLE_EQ(line.GetLength(), 5.0);

    CMoPoints part = line.GetParts().Item(0);
    part.Add(CMoPoint::Make(3, 0));  // the view changes the line
    // The 3-4-5 segment plus the new one from (3, 4) down to (3, 0): 5 + 4 = 9.
    EXPECT_DOUBLE_EQ(line.GetLength(), 9.0);
    CMoPoint copy = part.Item(1);
    copy.SetX(100);
    EXPECT_EQ(part.Item(1).GetX(), 3.0);
    // Writing the point back with Set is what carries the change of x into the line; SetX on the
    // copy alone did not.
    part.Set(1, copy);
    EXPECT_EQ(line.GetParts().Item(0).Item(1).GetX(), 100.0);

    line.GetParts().Add(PointsOf({{10, 10}, {10, 11}}));
    EXPECT_EQ(line.GetParts().GetCount(), 2);
    // Later parts move down when one is removed, so index 0 stays valid until none is left.
    while (line.GetParts().GetCount() != 0)
        line.GetParts().Remove(0);
    EXPECT_EQ(part.GetCount(), 0);  // its part is gone
    EXPECT_TRUE(line.GetExtent().IsEmpty());
    EXPECT_THROW((void)part.Item(0), std::out_of_range);

    // Assignment points the wrapper at a separate collection, so it works again although its
    // former part was removed.
    part = PointsOf({{1, 1}});
    part.Remove(0);
    EXPECT_EQ(part.GetCount(), 0);
}

TEST(GeometryTest, RectangleOperations)
{
    // Expected sides are listed left, right, top, bottom, whereas Make takes two opposite corners
    // as x, y, x, y. The start is x 0..4, y -1..5 with centre (2, 2); scaling by 2 doubles the
    // half sizes 2 and 3 to 4 and 6, giving x -2..6 and y -4..8.
    struct Case {
        const char* name;
        void (*apply)(CMoRectangle&);
        double left, right, top, bottom;
    };
    const Case cases[] = {
        {"scale up about the centre", [](CMoRectangle& r) { r.ScaleRectangle(2.0); }, -2, 6, 8, -4},
        {"scale down", [](CMoRectangle& r) { r.ScaleRectangle(0.5); }, 1, 3, 3.5, 0.5},
        {"inset shrinks", [](CMoRectangle& r) { r.Inset(1, 0.5); }, 1, 3, 4.5, -0.5},
        {"negative inset widens", [](CMoRectangle& r) { r.Inset(-1, -2); }, -1, 5, 7, -3},
        {"offset", [](CMoRectangle& r) { r.Offset(10, -1); }, 10, 14, 4, -2},
    };
    for (const Case& c : cases) {
        // Made anew for each case because apply changes it in place.
        CMoRectangle r = CMoRectangle::Make(4, 5, 0, -1);  // corners in any order
        c.apply(r);
        EXPECT_DOUBLE_EQ(r.GetLeft(), c.left) << c.name;
        EXPECT_DOUBLE_EQ(r.GetRight(), c.right) << c.name;
        EXPECT_DOUBLE_EQ(r.GetTop(), c.top) << c.name;
        EXPECT_DOUBLE_EQ(r.GetBottom(), c.bottom) << c.name;
        EXPECT_DOUBLE_EQ(r.GetWidth(), c.right - c.left) << c.name;
        EXPECT_DOUBLE_EQ(r.GetHeight(), c.top - c.bottom) << c.name;
    }

    CMoRectangle r = CMoRectangle::Make(0, 0, 4, 2);
    EXPECT_TRUE(r.IsPointIn(CMoPoint::Make(4, 2)));
    EXPECT_FALSE(r.IsPointIn(CMoPoint::Make(4.01, 1)));
    EXPECT_TRUE(r.Intersects(CMoRectangle::Make(4, 2, 5, 3)));  // touching corner
    // A gap along one axis is enough to separate rectangles: here only in x, on the next line only
    // in y.
    EXPECT_FALSE(r.Intersects(CMoRectangle::Make(4.5, 0, 5, 3)));
    EXPECT_FALSE(r.Intersects(CMoRectangle::Make(0, 2.5, 4, 3)));
}

TEST(GeometryTest, GettersOfSubObjectsReturnCopies)
{
    CMoRectangle r = CMoRectangle::Make(0, 0, 4, 2);
    CMoPoint centre = r.GetCenter();
    centre.SetX(50);
    EXPECT_EQ(r.GetCenter().GetX(), 2.0);
    CMoRectangle clone = r.Clone();
    clone.Inset(1, 1);
    EXPECT_EQ(r.GetLeft(), 0.0);

    CMoPolygon polygon = SquareWithHole();
    CMoRectangle extent = polygon.GetExtent();
    extent.ScaleRectangle(3);
    EXPECT_EQ(polygon.GetExtent().GetRight(), 10.0);
    CMoEllipse ellipse = CMoEllipse::Make(0, 0, 2, 2);
    ellipse.GetExtent().Offset(5, 5);
    EXPECT_EQ(ellipse.GetLeft(), 0.0);
}

TEST(GeometryTest, PolygonMeasuresSubtractHolesWhateverTheRingDirection)
{
    CMoPolygon polygon = SquareWithHole();
    EXPECT_DOUBLE_EQ(polygon.GetArea(), 96.0);
    // Both rings count towards the length, 40 + 8, although the hole's area is taken away.
    EXPECT_DOUBLE_EQ(polygon.GetLength(), 48.0);
    EXPECT_TRUE(polygon.IsPointIn(CMoPoint::Make(1, 1)));
    EXPECT_FALSE(polygon.IsPointIn(CMoPoint::Make(5, 5)));  // in the hole
    EXPECT_TRUE(polygon.IsPointIn(CMoPoint::Make(4, 5)));  // on the hole's edge
    EXPECT_TRUE(polygon.IsPointIn(CMoPoint::Make(10, 3)));  // on the outer edge
    EXPECT_FALSE(polygon.IsPointIn(CMoPoint::Make(11, 3)));
    EXPECT_DOUBLE_EQ(polygon.DistanceTo(CMoPoint::Make(5, 5)), 1.0);
    EXPECT_DOUBLE_EQ(polygon.DistanceTo(CMoPoint::Make(2, 2)), 0.0);
    // The nearest point is the corner (10, 10), 3 across and 4 up.
    EXPECT_DOUBLE_EQ(CMoPoint::Make(13, 14).DistanceTo(polygon), 5.0);

    // A hole off-centre moves the centroid away from it.
    CMoPolygon offCentre = CMoPolygon::Make({});
    offCentre.GetParts().Add(PointsOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));  // open, counter-clockwise
    // Wound the same way as its outer ring, yet still a hole: 16 - 2 = 14. Neither ring repeats
    // its first vertex, so the closing edge is implied.
    offCentre.GetParts().Add(PointsOf({{2.5, 1}, {3.5, 1}, {3.5, 3}, {2.5, 3}}));
    EXPECT_DOUBLE_EQ(offCentre.GetArea(), 14.0);
    EXPECT_DOUBLE_EQ(offCentre.GetCentroid().GetX(), (16 * 2.0 - 2 * 3.0) / 14);
    EXPECT_DOUBLE_EQ(offCentre.GetCentroid().GetY(), 2.0);

    // Two separate squares, one holding an island inside its hole.
    CMoPolygon nested = SquareWithHole();
    nested.GetParts().Add(PointsOf({{4.5, 4.5}, {4.5, 5.5}, {5.5, 5.5}, {5.5, 4.5}}));
    nested.GetParts().Add(PointsOf({{20, 0}, {20, 1}, {21, 1}, {21, 0}}));
    // Nesting decides what is filled: 100 - 4 + 1 for the island in the hole, + 1 for the square
    // apart.
    EXPECT_DOUBLE_EQ(nested.GetArea(), 98.0);
    EXPECT_TRUE(nested.IsPointIn(CMoPoint::Make(5, 5)));
    EXPECT_TRUE(nested.IsPointIn(CMoPoint::Make(20.5, 0.5)));

    nested.Offset(1, 2);
    EXPECT_DOUBLE_EQ(nested.GetExtent().GetLeft(), 1.0);
    EXPECT_DOUBLE_EQ(nested.GetExtent().GetTop(), 12.0);
}

TEST(GeometryTest, LineMeasuresAndDistances)
{
    // Coordinates are flat x, y pairs, here (0, 0), (4, 0), (4, 3), followed by the index at which
    // each part starts.
    CMoLine line = CMoLine::Make(PathData({0, 0, 4, 0, 4, 3}, {0}));
    EXPECT_DOUBLE_EQ(line.GetLength(), 7.0);
    const CMoPoint centroid = line.GetCentroid();  // segments of 4 and 3, weighted midpoints
    EXPECT_DOUBLE_EQ(centroid.GetX(), (4 * 2.0 + 3 * 4.0) / 7);
    EXPECT_DOUBLE_EQ(centroid.GetY(), (3 * 1.5) / 7);
    EXPECT_TRUE(line.IsPointIn(CMoPoint::Make(2, 0)));
    EXPECT_FALSE(line.IsPointIn(CMoPoint::Make(2, 0.001)));
    EXPECT_DOUBLE_EQ(CMoPoint::Make(2, -2).DistanceTo(line), 2.0);
    EXPECT_DOUBLE_EQ(CMoPoint::Make(7, 7).DistanceTo(line), 5.0);
    EXPECT_DOUBLE_EQ(CMoPoint::Make(0, 3).DistanceTo(CMoPoint::Make(4, 0)), 5.0);

    const CMoLine crossing = CMoLine::Make(PathData({2, -1, 2, 1}, {0}));
    // The lines cross at (2, 0) but no end of either is nearer than 1 to the other, so comparing
    // ends alone would miss the zero.
    EXPECT_DOUBLE_EQ(line.DistanceTo(crossing), 0.0);
    const CMoLine apart = CMoLine::Make(PathData({-3, 0, -1, 0}, {0}));
    EXPECT_DOUBLE_EQ(line.DistanceTo(apart), 1.0);
    EXPECT_DOUBLE_EQ(apart.DistanceTo(SquareWithHole()), 1.0);
    EXPECT_TRUE(std::isinf(CMoPoint::Make(0, 0).DistanceTo(CMoLine::Make({}))));
}

TEST(GeometryTest, EllipseContainsByItsEquation)
{
    const CMoEllipse e = CMoEllipse::Make(-2, -1, 2, 1);
    EXPECT_TRUE(e.IsPointIn(CMoPoint::Make(2, 0)));
    // With half axes 2 and 1 this gives 0.49 + 0.49 = 0.98, within 1. The next point gives 0.81 +
    // 0.64 = 1.45 and is outside, though the bounding rectangle holds it.
    EXPECT_TRUE(e.IsPointIn(CMoPoint::Make(1.4, 0.7)));
    EXPECT_FALSE(e.IsPointIn(CMoPoint::Make(1.8, 0.8)));
    EXPECT_DOUBLE_EQ(e.GetCenter().GetY(), 0.0);
    EXPECT_NEAR(CMoPoint::Make(5, 0).DistanceTo(e), 3.0, 1e-9);
    // An ellipse without size contains nothing, not even its own centre.
    EXPECT_FALSE(CMoEllipse::Make(0, 0, 0, 0).IsPointIn(CMoPoint::Make(0, 0)));
}

}  // namespace
