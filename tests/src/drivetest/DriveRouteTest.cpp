// The drive route: made from its two shapefiles, records spread along it, and route files that
// cannot serve.
#include "drivetest/CRouteLayer.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IMessageRecord.h"
#include "layers/CLayerCreator.h"
#include "mapctl/CreateLine.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoints.h"
#include "support/LayerTestSupport.h"

namespace {

// WriteRoute draws a route through a CRouteLayer of its own and leaves the paths of the two
// shapefiles in pointPath and linePath. The tests hand those paths to the view, which opens the
// files as its route layer, so WriteRoute has to run before CreateRouteLayer. They then check the
// vertices, the share of each segment and the positions that CalculateRoute gives to a stream's
// records.
class DriveRouteTest : public LayerWindowTest {
protected:
    // A route shapefile pair in the map folder holding one line through the points.
    void WriteRoute(const CString& base, const std::vector<std::pair<double, double>>& vertices)
    {
        pointPath = mapFolder + base + "_Point.shp";
        linePath = mapFolder + base + "_Line.shp";
        CLayerCreator creator;
        CRouteLayer writer(view);
        writer.Init(creator.CreateRoutePointLayer(pointPath), creator.CreateRouteLineLayer(linePath), base);
        moLib::CMoPoints points;
        moLib::CMoLine line;
        ASSERT_TRUE(points.CreateDispatch("MapObjects2.Points") && line.CreateDispatch("MapObjects2.Line"));
        for (const auto& [x, y] : vertices) {
            moLib::CMoPoint point;
            ASSERT_TRUE(point.CreateDispatch("MapObjects2.Point"));
            point.SetX(x);
            point.SetY(y);
            points.Add(point);
        }
        // All vertices go into one part, so n vertices make one route of n - 1 segments.
        line.GetParts().Add(points);
        ASSERT_TRUE(writer.AddRoute(line));
    }

    CString pointPath;
    CString linePath;
};

// The segments are 3 and 4 long, which makes their shares 3/7 and 4/7. Of ten records the first
// segment gets 10 * 3/7 = 4.28, cut to 4, and the second takes the other 6.
TEST_F(DriveRouteTest, RecordsAreSpreadOverTheSegmentsByTheirShareAndTheLastTakesTheRest)
{
    WriteRoute("Road1", {{0, 0}, {0, 3}, {4, 3}});
    ASSERT_TRUE(view->CreateRouteLayer(pointPath, linePath));
    CRouteLayer* route = view->GetRouteLayer();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->GetPointLayerName(), "Road1_Point");
    EXPECT_EQ(route->GetLineLayerName(), "Road1_Line");
    EXPECT_EQ(route->GetTotalPoints(), 3);
    std::vector<Line_Ratio> segments;
    route->GetLineRatio(segments);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FLOAT_EQ(segments[0].ratio, 3.0f / 7.0f);
    EXPECT_FLOAT_EQ(segments[1].ratio, 4.0f / 7.0f);

    // The log has no position columns, so the coordinates read below must come from the route.
    std::string log = "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,PCCPCH_RSCP\n";
    for (int i = 1; i <= 10; ++i)
        log += std::to_string(i) + ",-80\n";
    LogSubject stream(log);
    IDataStream* data = stream.Log()->GetStreams().begin()->second;
    ASSERT_TRUE(view->CalculateRoute(data));
    std::vector<std::pair<float, float>> positions;
    for (const auto& [id, record] : data->GetMessageMap()) {
        float x = -1;
        float y = -1;
        EXPECT_TRUE(record->GetIEValue(2379, x) && record->GetIEValue(2380, y)) << id;
        positions.emplace_back(x, y);
    }
    // The step is 3/4 on the first segment and 4/6 on the second. The last record of a segment
    // lies on its end vertex, and no record lies on the start of the route.
    const std::vector<std::pair<float, float>> expected = {{0, 0.75f},     {0, 1.5f},     {0, 2.25f}, {0, 3},
                                                           {4.0f / 6, 3},  {8.0f / 6, 3}, {2, 3},     {16.0f / 6, 3},
                                                           {20.0f / 6, 3}, {4, 3}};
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(positions[i].first, expected[i].first, 1e-5) << i;
        EXPECT_NEAR(positions[i].second, expected[i].second, 1e-5) << i;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DriveRouteTest, VertexLookupsCountAcrossRoutes)
{
    WriteRoute("Road2", {{0, 0}, {1, 0}, {2, 0}});
    CRouteLayer* route = nullptr;
    ASSERT_TRUE(view->CreateRouteLayer(pointPath, linePath));
    route = view->GetRouteLayer();
    moLib::CMoLine second = CreateLine(5, 5, 6, 6);
    moLib::CMoPoints points = second.GetParts().Item(0);
    points.Add(second.GetParts().Item(0).Item(0));
    points.Add(second.GetParts().Item(0).Item(1));
    ASSERT_TRUE(route->AddRoute(second));
    // Vertices are counted from 0 through both routes. The first route holds 0 to 2, so vertex 5
    // is 5 - 3 = 2 within route 1, while vertex 1 stays in route 0.
    EXPECT_EQ(route->GetRouteNumber(5), 1);
    EXPECT_EQ(route->GetPointNumber(5), 2);
    EXPECT_EQ(route->GetRouteNumber(1), 0);
    EXPECT_EQ(route->GetPointNumber(1), 1);
}

TEST_F(DriveRouteTest, RouteFilesThatAreMissingOrOfTheWrongShapeAreRefusedWithoutTakingAnotherLayer)
{
    WriteRoute("Road3", {{0, 0}, {1, 1}});
    // The count is taken after WriteRoute and before the refusals, so a layer left behind by a
    // refused call would show.
    const int before = view->GetMapMgr().GetMapLayerCount();
    EXPECT_FALSE(view->CreateRouteLayer(mapFolder + "Missing_Point.shp", linePath));
    // Both files exist here, but the paths are swapped, so each holds the wrong kind of shape.
    // Each refusal gives one message, which makes the two boxes counted below.
    EXPECT_FALSE(view->CreateRouteLayer(linePath, pointPath));
    EXPECT_EQ(view->GetRouteLayer(), nullptr);
    EXPECT_EQ(view->GetMapMgr().GetMapLayerCount(), before);
    EXPECT_EQ(boxes.size(), 2u);

    // Without a route nothing is spread.
    LogSubject stream("#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,PCCPCH_RSCP\n1,-80\n");
    EXPECT_FALSE(view->CalculateRoute(stream.Log()->GetStreams().begin()->second));
}

}  // namespace
