// The measuring tools: distances along clicked points and from a star's centre, in metres, the
// one defined double-click order, the angle between a point and a cell's azimuth, and the mileage
// along a drive-test route.
#include "support/MapMgrTestSupport.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/project/CMapLayerSetting.h"
#include "mapctl/CMoToolManager.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/CMoParts.h"
#include "tools/AzimuthAngle.h"
#include "tools/CMoToolDistance.h"
#include "tools/CMoToolMeasureMileage.h"
#include "tools/CMoToolStarDistance.h"
#include "view/MapCommandIds.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <array>
#include <cmath>
#include <string>

namespace {

using moLib::CMoRectangle;

TEST(AzimuthAngleTest, AnglesAtTheCellMatchHandComputedValues)
{
    struct Case {
        const char* what;
        double x, y;  // the first point
        double azimuth;  // of the cell at (116.3, 39.9)
        int radius;
        double angle;
    };
    const std::vector<Case> cases = {
        {"straight north of an azimuth 0", 116.3, 40.0, 0.0, 500, 0.0},
        {"due east of an azimuth 0", 116.4, 39.9, 0.0, 500, 90.0},
        {"due south of an azimuth 0", 116.3, 39.8, 0.0, 500, 180.0},
        {"north-east of an azimuth 0", 116.4, 40.0, 0.0, 500, 45.0},
        {"due west of an azimuth 90", 116.2, 39.9, 90.0, 1000, 180.0},
        {"on the cell", 116.3, 39.9, 120.0, 500, 0.0},
        {"a site radius of 0", 116.4, 39.9, 0.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        double endX = 0.0, endY = 0.0;
        AzimuthLineEnd(116.3, 39.9, c.azimuth, c.radius, endX, endY);
        // Near 180 degrees the arc cosine amplifies rounding: a few millionths of a degree.
        EXPECT_NEAR(AngleAtCell(c.x, c.y, 116.3, 39.9, endX, endY), c.angle, 1e-5) << c.what;
    }
    // The azimuth line is one and a half site radii long at 1 / 110940 degree per metre.
    double endX = 0.0, endY = 0.0;
    AzimuthLineEnd(116.3, 39.9, 90.0, 1000, endX, endY);
    EXPECT_NEAR(endX - 116.3, 1500.0 / 110940.0, 1e-12);
    EXPECT_NEAR(endY, 39.9, 1e-12);
    // A point a tenth of the way along a 45 degree azimuth: rounding takes the law of cosines'
    // quotient just above 1, whose arc cosine would be NaN.
    AzimuthLineEnd(116.3, 39.9, 45.0, 500, endX, endY);
    const double angle = AngleAtCell(116.3 + (endX - 116.3) * 0.1, 39.9 + (endY - 39.9) * 0.1, 116.3, 39.9, endX, endY);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, 0.0, 1e-6);
    // An unset azimuth (-255) is no direction: nothing is measured.
    EXPECT_EQ(AngleToAzimuth(116.4, 39.9, 116.3, 39.9, -255.0, 500, endX, endY), std::nullopt);
    EXPECT_NEAR(*AngleToAzimuth(116.4, 39.9, 116.3, 39.9, 0.0, 500, endX, endY), 90.0, 1e-9);
}

class MeasureToolsTest : public MapMgrTest {
protected:
    void SetUp() override
    {
        MapMgrTest::SetUp();
        view->GetMapPtr()->SetExtent(CMoRectangle::Make(115.9, 38.9, 116.2, 39.2));
    }
    void Command(UINT id) { view->GetParentFrame()->SendMessage(WM_COMMAND, id, 0); }
    std::pair<long, long> Pixel(double x, double y)
    {
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        return {std::lround(px), std::lround(py)};
    }
    // The map point a click at (x, y) lands on: the pixel of the point, back to the map.
    moLib::CMoPoint ClickAt(short button, double x, double y)
    {
        const auto [px, py] = Pixel(x, y);
        view->GetMapPtr()->FireMouseDown(button, 0, px, py);
        view->GetMapPtr()->FireMouseUp(button, 0, px, py);
        return view->GetMapPtr()->ToMapPoint(float(px), float(py));
    }
    template <class Tool>
    Tool* ToolOf(const char* name)
    {
        return static_cast<Tool*>(view->GetMapPtr()->GetToolManager()->GetTool(name));
    }
};

TEST_F(MeasureToolsTest, DistanceToolMeasuresEachSegmentAndTheTotalAndARightClickEmptiesIt)
{
    Command(kCmdMapToolsDistance);
    auto* tool = ToolOf<moLib::CMoToolDistance>("ToolDistance");
    ASSERT_NE(tool, nullptr);
    const moLib::CMoPoint a = ClickAt(moLib::MouseButton::Left, 116.0, 39.0);
    EXPECT_TRUE(tool->GetSegmentDistances().empty()) << "one point measures nothing";
    EXPECT_EQ(tool->GetTotal(), 0.0);
    const moLib::CMoPoint b = ClickAt(moLib::MouseButton::Left, 116.0, 39.1);
    const moLib::CMoPoint c = ClickAt(moLib::MouseButton::Left, 116.1, 39.1);
    const double ab = CalDistance(a.GetX(), a.GetY(), b.GetX(), b.GetY());
    const double bc = CalDistance(b.GetX(), b.GetY(), c.GetX(), c.GetY());
    ASSERT_EQ(tool->GetSegmentDistances().size(), 2u);
    EXPECT_DOUBLE_EQ(tool->GetSegmentDistances()[0], ab);
    EXPECT_DOUBLE_EQ(tool->GetSegmentDistances()[1], bc);
    EXPECT_DOUBLE_EQ(tool->GetTotal(), ab + bc);
    EXPECT_NEAR(ab, 11120.0, 60.0) << "a tenth of a degree of latitude";
    EXPECT_EQ(tool->GetPoints().GetCount(), 3);
    EXPECT_EQ(tool->GetLine().GetParts().GetCount(), 1);
    // Zooming keeps the measurement; choosing the tool again starts a new one.
    Command(kCmdMapToolsZoomIn);
    EXPECT_EQ(tool->GetPoints().GetCount(), 3);
    Command(kCmdMapToolsDistance);
    EXPECT_EQ(tool->GetPoints().GetCount(), 0);
    // A right click empties a measurement.
    ClickAt(moLib::MouseButton::Left, 116.0, 39.0);
    ClickAt(moLib::MouseButton::Left, 116.0, 39.1);
    ClickAt(moLib::MouseButton::Right, 116.0, 39.0);
    EXPECT_EQ(tool->GetPoints().GetCount(), 0);
    EXPECT_EQ(tool->GetLine().GetParts().GetCount(), 0);
    EXPECT_TRUE(tool->GetSegmentDistances().empty());
    EXPECT_EQ(tool->GetTotal(), 0.0);
    // Choosing the select tool or the zone tool drops a measurement.
    for (const UINT next : {kCmdMapToolsArrow, kCmdMapToolsSelectZone}) {
        Command(kCmdMapToolsDistance);
        ClickAt(moLib::MouseButton::Left, 116.0, 39.0);
        Command(next);
        EXPECT_EQ(tool->GetPoints().GetCount(), 0) << next;
    }
}

TEST_F(MeasureToolsTest, StarToolMeasuresFromItsCentreAndADoubleClickFinishesTheStar)
{
    Command(kCmdMapToolsStarDistance);
    auto* tool = ToolOf<moLib::CMoToolStarDistance>("ToolStarDistance");
    ASSERT_NE(tool, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    // Without a centre, moving the mouse draws no rubber line.
    map->FireMouseMove(0, 0, 30, 30);
    EXPECT_EQ(tool->GetState(), 0);
    const moLib::CMoPoint centre = ClickAt(moLib::MouseButton::Left, 116.0, 39.0);
    const moLib::CMoPoint end = ClickAt(moLib::MouseButton::Left, 116.1, 39.0);
    map->FireMouseMove(0, 0, 40, 40);
    EXPECT_EQ(tool->GetState(), 2) << "a rubber line follows the mouse";
    ASSERT_EQ(tool->GetDistances().size(), 1u);
    EXPECT_DOUBLE_EQ(tool->GetDistances()[0], CalDistance(centre.GetX(), centre.GetY(), end.GetX(), end.GetY()));
    // A double click: its first press adds a spoke, the double click finishes the star, which
    // stays on the map.
    const auto [dx, dy] = Pixel(116.1, 39.1);
    map->FireMouseDown(moLib::MouseButton::Left, 0, dx, dy);
    map->FireMouseUp(moLib::MouseButton::Left, 0, dx, dy);
    map->FireDblClick();
    map->FireMouseUp(moLib::MouseButton::Left, 0, dx, dy);
    EXPECT_EQ(tool->GetDistances().size(), 2u);
    EXPECT_EQ(tool->GetEndPoints().GetCount(), 2);
    EXPECT_EQ(tool->GetLine().GetParts().GetCount(), 2);
    EXPECT_FALSE(tool->GetCenter().IsEmpty());
    // The next left click starts a new star at its point.
    const moLib::CMoPoint next = ClickAt(moLib::MouseButton::Left, 115.95, 39.15);
    EXPECT_TRUE(tool->GetDistances().empty());
    EXPECT_EQ(tool->GetLine().GetParts().GetCount(), 0);
    EXPECT_NEAR(tool->GetCenter().GetX(), next.GetX(), 1e-12);
    // A double click without a first click changes nothing; a right click empties the star.
    map->FireDblClick();
    EXPECT_TRUE(tool->GetDistances().empty());
    ClickAt(moLib::MouseButton::Right, 116.0, 39.0);
    EXPECT_TRUE(tool->GetCenter().IsEmpty());
}

TEST_F(MeasureToolsTest, TheMapShowsASelectionAMeasuredDistanceAndTheScaleBar)
{
    SampleLayer* samples = AddLayer("samples", MapLayerIE);
    ASSERT_NE(samples, nullptr);
    AddPoints(samples, {{"115.95", "39.15"}, {"116.15", "38.95"}});
    CMapLayerSetting setting("samples", MapLayerIE);
    setting.SetLayerVisibility(1);
    g_project->AddMapLayerSetting(setting);
    Command(kCmdMapToolsScaleBar);
    ASSERT_TRUE(view->IsShowScaleBar());
    Command(kCmdMapToolsDistance);
    ClickAt(moLib::MouseButton::Left, 116.0, 39.0);
    ClickAt(moLib::MouseButton::Left, 116.1, 39.1);
    // The first sample selected through the layer manager (choosing the select tool would end
    // the measurement).
    moLib::CMoRecordset first = Manager().GetMapLayer("samples").SearchExpression("MessageID = 1");
    ASSERT_TRUE(Manager().SetSelectedRecords("samples", first.GetDispatch()));
    view->RefreshTrackingLayer();
    QApplication::processEvents();
    const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(projectDir.filePath("map.png")));
    const auto count = [&](int cx, int cy, int half, const QColor& colour) {
        int found = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                found += picture.pixelColor(x, y) == colour ? 1 : 0;
        return found;
    };
    // The measured line in red half way along.
    const auto [mx, my] = Pixel(116.05, 39.05);
    EXPECT_GT(count(int(mx), int(my), 3, QColor(255, 0, 0)), 0);
    // The selected sample's black square, 20 pixels wide, around it.
    const auto [sx, sy] = Pixel(115.95, 39.15);
    EXPECT_GT(count(int(sx) - 10, int(sy), 1, QColor(0, 0, 0)), 0);
    EXPECT_GT(count(int(sx) + 10, int(sy), 1, QColor(0, 0, 0)), 0);
    EXPECT_EQ(count(int(sx) + 10, int(sy), 1, QColor(0, 0, 0)) > 0,
              count(int(sx), int(sy) - 10, 1, QColor(0, 0, 0)) > 0);
    // The other sample is not selected.
    const auto [ox, oy] = Pixel(116.15, 38.95);
    EXPECT_EQ(count(int(ox) + 10, int(oy), 1, QColor(0, 0, 0)), 0);
    // The scale bar's box at the lower left and the selected layer in the status bar.
    CRect client;
    view->GetClientRect(&client);
    EXPECT_GT(count(client.left + 90, client.bottom - 35, 1, QColor(0, 0, 0)), 0);
    auto* frame = dynamic_cast<CMapFrame*>(view->GetParentFrame());
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), CString("选择图层: samples"));
}

TEST_F(MeasureToolsTest, TheCurrentStreamsDriveShowsItsBeginAndEndMarksWhileTheOptionAsks)
{
    const CString name("地图窗口-S1-PCCPCH_RSCP");
    SampleLayer* samples = AddLayer(name, MapLayerIE);
    ASSERT_NE(samples, nullptr);
    AddPoints(samples, {{"115.95", "39.15"}, {"116.00", "39.00"}, {"116.15", "38.95"}});
    Manager().SetStreamName("S1");
    const QColor begin(30, 150, 60);
    const QColor end(200, 40, 40);
    // The marks' pixels of each colour around the first and the last sample (a mark's corner
    // stands 16 pixels up and left of its sample, the mark is 24 pixels wide).
    const auto marks = [&] {
        view->RefreshTrackingLayer();
        QApplication::processEvents();
        const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
        const auto count = [&](std::pair<double, double> at, const QColor& colour) {
            int found = 0;
            for (int y = int(at.second) - 16; y < int(at.second) + 8; ++y)
                for (int x = int(at.first) - 16; x < int(at.first) + 8; ++x)
                    found += picture.pixelColor(x, y) == colour ? 1 : 0;
            return found;
        };
        const auto first = Pixel(115.95, 39.15);
        const auto last = Pixel(116.15, 38.95);
        return std::array{count(first, begin), count(first, end), count(last, end), count(last, begin)};
    };
    const std::array shown = marks();
    EXPECT_GT(shown[0], 100);
    EXPECT_EQ(shown[1], 0);
    EXPECT_GT(shown[2], 100);
    EXPECT_EQ(shown[3], 0);

    struct_OtherOption option = g_systemConfig.GetOtherOption();
    option.bShowRouteMark = 0;
    g_systemConfig.SetOtherOption(option);
    EXPECT_EQ(marks(), (std::array{0, 0, 0, 0}));
    option.bShowRouteMark = 1;
    g_systemConfig.SetOtherOption(option);
    // Another stream's drive has no marks.
    Manager().SetStreamName("S2");
    EXPECT_EQ(marks(), (std::array{0, 0, 0, 0}));
}

// Samples 1..count on the meridian lon, 0.01 degree of latitude apart from 38.96 northward: one
// gap is 20015806.19786685 m / 18000 = 1111.989 m.
std::vector<std::string> RouteLatitudes(int count)
{
    std::vector<std::string> latitudes;
    for (int i = 1; i <= count; ++i)
        latitudes.push_back(std::to_string(38.95 + 0.01 * i));
    return latitudes;
}

TEST_F(MeasureToolsTest, MileageToolFollowsTheRouteOfOneDriveTestLayerInMessageIdOrder)
{
    const std::vector<std::string> latitudes = RouteLatitudes(21);
    std::vector<std::pair<const char*, const char*>> route, other, hidden;
    for (const std::string& lat : latitudes) {
        route.emplace_back("116.00", lat.c_str());
        other.emplace_back("116.10", lat.c_str());
        hidden.emplace_back("116.15", lat.c_str());
    }
    ASSERT_NE(PointLayer("route", route), nullptr);
    ASSERT_NE(PointLayer("other", other), nullptr);
    ASSERT_NE(PointLayer("unselectable", hidden), nullptr);
    g_project->GetMapLayerSettingByName("unselectable")->SetLayerSelected(0);
    Command(kCmdMapToolsMeasureMileage);
    auto* tool = ToolOf<CMoToolMeasureMileage>("ToolMeasureMileage");
    ASSERT_NE(tool, nullptr);
    auto lat = [](int id) { return 38.95 + 0.01 * id; };
    auto partPoints = [&] {
        return tool->GetLine().GetParts().GetCount() == 1 ? tool->GetLine().GetParts().Item(0).GetCount() : -1L;
    };
    struct Step {
        const char* what;
        double lon;
        int id;
        long points;  // of the line's one part; -1: no part
        double total;  // metres, by hand
        int startId, endId;  // 0: no marker
        const char* layer;
    };
    const std::vector<Step> steps = {
        {"a click away from every sample", 116.05, 10, -1, 0.0, 0, 0, ""},
        {"a sample of a layer that is not selectable", 116.15, 10, -1, 0.0, 0, 0, ""},
        {"the first sample", 116.00, 10, -1, 0.0, 10, 0, "route"},
        {"samples 10 to 20", 116.00, 20, 11, 11119.892, 10, 20, "route"},
        {"back from 20 to 5", 116.00, 5, 16, 16679.838, 20, 5, "route"},
        {"the same sample again", 116.00, 5, 0, 0.0, 5, 5, "route"},
        {"another layer begins anew", 116.10, 3, -1, 0.0, 3, 0, "other"},
        {"and measures only on it", 116.10, 1, 3, 2223.978, 3, 1, "other"},
    };
    for (const Step& step : steps) {
        ClickAt(moLib::MouseButton::Left, step.lon, lat(step.id));
        EXPECT_EQ(partPoints(), step.points) << step.what;
        EXPECT_NEAR(tool->GetTotal(), step.total, 0.01) << step.what;
        EXPECT_EQ(tool->GetLayerName(), CString(step.layer)) << step.what;
        for (const auto& [marker, id] :
             {std::pair{tool->GetStartPoint(), step.startId}, {tool->GetEndPoint(), step.endId}}) {
            ASSERT_EQ(marker.IsEmpty(), id == 0) << step.what;
            if (id != 0) {
                EXPECT_NEAR(marker.GetY(), lat(id), 1e-9) << step.what;
            }
        }
    }
    // Picking samples leaves the layers' stored drawing order alone.
    EXPECT_EQ(g_project->GetMapLayerSettingByName("route")->GetLayerIndex(), 7);
    // A right click forgets the measurement.
    ClickAt(moLib::MouseButton::Right, 116.10, lat(1));
    EXPECT_EQ(partPoints(), -1L);
    EXPECT_EQ(tool->GetTotal(), 0.0);
    EXPECT_TRUE(tool->GetLayerName().IsEmpty());
    EXPECT_TRUE(tool->GetStartPoint().IsEmpty());
}

TEST_F(MeasureToolsTest, TheMileageIsDrawnWhileItsLayersStoredSettingShowsTheLayer)
{
    std::vector<std::pair<const char*, const char*>> route;
    const std::vector<std::string> latitudes = RouteLatitudes(21);
    for (const std::string& lat : latitudes)
        route.emplace_back("116.00", lat.c_str());
    ASSERT_NE(PointLayer("route", route), nullptr);
    Command(kCmdMapToolsMeasureMileage);
    ClickAt(moLib::MouseButton::Left, 116.00, 39.05);
    ClickAt(moLib::MouseButton::Left, 116.00, 39.15);
    // The red route's pixels half way between two samples.
    const auto redOnRoute = [&] {
        view->RefreshTrackingLayer();
        QApplication::processEvents();
        const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
        const auto [x, y] = Pixel(116.00, 39.105);
        int red = 0;
        for (long py = y - 1; py <= y + 1; ++py)
            for (long px = x - 1; px <= x + 1; ++px)
                red += picture.pixelColor(int(px), int(py)) == QColor(255, 0, 0) ? 1 : 0;
        return red;
    };
    EXPECT_GT(redOnRoute(), 0);
    g_project->GetMapLayerSettingByName("route")->SetLayerVisibility(0);
    EXPECT_EQ(redOnRoute(), 0);
    g_project->GetMapLayerSettingByName("route")->SetLayerVisibility(1);
    EXPECT_GT(redOnRoute(), 0);
}

}  // namespace
