// Moving a layer with the mouse: the offset dialog's "偏移工具>>", reached from the legend or from
// the layer control dialog, centres the map on the layer's first feature; a line follows the
// mouse from there, a left click moves the layer by that way, and Escape or any other click
// leaves it where it was.

#include "afx/controls/list/CXListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "basekit/geo/GeoMath.h"
#include "legend/LegendCommandIds.h"
#include "listenkit/IObserver.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "support/LegendTestSupport.h"
#include "view/MapCommandIds.h"

#include <QTest>
#include <QWidget>

#include <functional>

namespace {

using moLib::CMoRectangle;

constexpr int kOffsetToolButton = 3159;
constexpr int kLayerControlOffsetButton = 3156;
constexpr int kLayerList = 3149;
constexpr const char* kOffsetLine = "OffsetToolLine";

// A sample layer made anew each time it is loaded, as the program's layers are.
class ReloadedLayer : public SampleLayer {
public:
    using SampleLayer::SampleLayer;
    void InitData(ISubject* subject) override
    {
        DeleteAllRecords();
        SampleLayer::InitData(subject);
    }
};

class LayerOffsetByMouseTest : public LegendTest {
protected:
    void SetUp() override
    {
        LegendTest::SetUp();
        name = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
        layer = AddStyledLayer<ReloadedLayer>(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP");
        ASSERT_NE(layer, nullptr);
        // A moved layer is made again from the subject that feeds it.
        layer->GetObserver()->Attach(&subject);
        layer->InitData(&subject);
        Legend().UpdateLayer(name);
        Map()->SetExtent(CMoRectangle::Make(116.0, 39.8, 116.2, 40.0));
        // The map's right-click menu answers nothing.
        afx::testing::SetPopupMenuChooser([](const CMenu&) { return 0u; });
    }

    moLib::CMap1Ex* Map() { return view->GetMapPtr(); }

    // The offset dialog leaves through its tool button; the layer control dialog first selects
    // the layer's row and opens the offset dialog.
    void DriveDialogsToTheOffsetTool()
    {
        afx::testing::SetModalDriver([](CDialog& dialog) {
            if (dialog.GetDlgItem(kOffsetToolButton)) {
                EXPECT_TRUE(afx::testing::PressButton(dialog, kOffsetToolButton));
                return;
            }
            auto* list = static_cast<CXListCtrl*>(dialog.GetDlgItem(kLayerList));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 1);
            list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            EXPECT_TRUE(afx::testing::PressButton(dialog, kLayerControlOffsetButton));
        });
    }
    void StartFromTheLegend()
    {
        DriveDialogsToTheOffsetTool();
        Legend().SelectItem(Legend().FindLayerItem(name));
        Legend().SendMessage(WM_COMMAND, kCmdOffsetLayer, 0);
        afx::testing::SetModalDriver(nullptr);
    }
    void StartFromTheLayerControl()
    {
        DriveDialogsToTheOffsetTool();
        view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsLayerControl, 0);
        afx::testing::SetModalDriver(nullptr);
    }

    std::pair<long, long> Pixel(double x, double y)
    {
        float px = 0, py = 0;
        Map()->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        return {std::lround(px), std::lround(py)};
    }
    // The mouse goes to the point in two steps; answers whether the offset line ends there.
    bool MoveTo(double x, double y)
    {
        const auto [px, py] = Pixel(x, y);
        Map()->FireMouseMove(0, 0, px / 2, py / 2);
        Map()->FireMouseMove(0, 0, px, py);
        const moLib::CMoGeoEvent line = Map()->GetTrackingLayer().FindEvent(kOffsetLine);
        if (line.IsEmpty())
            return false;
        const moLib::CMoRectangle extent = line.GetShape().GetExtent();
        const moLib::CMoPoint end = Map()->ToMapPoint(static_cast<float>(px), static_cast<float>(py));
        return std::abs(extent.GetRight() - end.GetX()) < 1e-9 && std::abs(extent.GetBottom() - end.GetY()) < 1e-9;
    }
    void ClickAt(short button, double x, double y)
    {
        const auto [px, py] = Pixel(x, y);
        Map()->FireMouseDown(button, 0, px, py);
        Map()->FireMouseUp(button, 0, px, py);
    }
    std::pair<double, double> Offset()
    {
        double x = 0.0;
        double y = 0.0;
        layer->GetOffset(x, y);
        return {x, y};
    }
    std::pair<double, double> StoredOffset()
    {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        return {setting->GetOffsetX(), setting->GetOffsetY()};
    }
    // The degrees of a pixel of the map.
    double PixelDegrees() { return Map()->ToMapPoint(1, 0).GetX() - Map()->ToMapPoint(0, 0).GetX(); }
    // The map's centre is within a pixel of (x, y).
    bool CentredOn(double x, double y)
    {
        const CMoRectangle extent = Map()->GetExtent();
        return std::abs((extent.GetLeft() + extent.GetRight()) / 2 - x) <= PixelDegrees() &&
               std::abs((extent.GetTop() + extent.GetBottom()) / 2 - y) <= PixelDegrees();
    }

    TableSubject subject{
        {{1, {{"Longitude", "116.10"}, {"Latitude", "39.90"}}}, {2, {{"Longitude", "116.11"}, {"Latitude", "39.91"}}}}};
    CString name;
    ReloadedLayer* layer = nullptr;
};

TEST_F(LayerOffsetByMouseTest, BothDialogsStartTheMoveAndTheLayerFollowsTheWayOfTheMouse)
{
    const struct {
        const char* road;
        std::function<void()> start;
    } roads[] = {{"legend", [this] { StartFromTheLegend(); }},
                 {"layer control", [this] { StartFromTheLayerControl(); }}};
    // Each road moves the layer 0.02 degrees east and 0.01 south of where its first feature is.
    double fromX = 116.10;
    double fromY = 39.90;
    std::pair<double, double> before(0.0, 0.0);
    for (const auto& road : roads) {
        Map()->SetExtent(CMoRectangle::Make(116.0, 39.8, 116.2, 40.0));
        road.start();
        const double pixel = PixelDegrees();
        EXPECT_TRUE(CentredOn(fromX, fromY)) << road.road;
        // The layer keeps its place until the click.
        EXPECT_TRUE(MoveTo(fromX + 0.02, fromY - 0.01)) << road.road;
        EXPECT_EQ(Offset(), before) << road.road;
        ClickAt(moLib::MouseButton::Left, fromX + 0.02, fromY - 0.01);
        EXPECT_NEAR(Offset().first, before.first + LonToMeter(0.02), LonToMeter(2 * pixel)) << road.road;
        EXPECT_NEAR(Offset().second, before.second + LatToMeter(-0.01), LatToMeter(2 * pixel)) << road.road;
        EXPECT_EQ(StoredOffset(), Offset()) << road.road;
        EXPECT_TRUE(Map()->GetTrackingLayer().FindEvent(kOffsetLine).IsEmpty()) << road.road;
        before = Offset();
        fromX += 0.02;
        fromY -= 0.01;
    }
    // The layer was made again at its new place: its last feature moved by both ways.
    float lastX = 0, lastY = 0;
    ASSERT_TRUE(Manager().GetLayerEndPoint(name, lastX, lastY));
    EXPECT_NEAR(lastX, 116.11 + 0.04, 4 * PixelDegrees());
    EXPECT_NEAR(lastY, 39.91 - 0.02, 4 * PixelDegrees());
}

TEST_F(LayerOffsetByMouseTest, AClickThatAlsoZoomsMovesTheLayerToWhereItPointedBeforeTheZoom)
{
    view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsZoomIn, 0);
    // A plain click tracks no rectangle: the zoom-in tool zooms around the click.
    moLib::SetTrackHook(
        [](moLib::TrackKind) { return moLib::CMoShape(CMoRectangle::Make(116.12, 39.89, 116.12, 39.89)); });
    StartFromTheLegend();
    const double pixel = PixelDegrees();
    const double width = Map()->GetExtent().GetWidth();
    ASSERT_TRUE(MoveTo(116.12, 39.89));
    ClickAt(moLib::MouseButton::Left, 116.12, 39.89);
    moLib::SetTrackHook(nullptr);
    EXPECT_LT(Map()->GetExtent().GetWidth(), width);
    EXPECT_NEAR(Offset().first, LonToMeter(0.02), LonToMeter(2 * pixel));
    EXPECT_NEAR(Offset().second, LatToMeter(-0.01), LatToMeter(2 * pixel));
}

TEST_F(LayerOffsetByMouseTest, EscapeOrAnotherButtonLeavesTheLayerWhereItWas)
{
    StartFromTheLegend();
    ASSERT_TRUE(MoveTo(116.12, 39.89));
    QTest::keyClick(view->GetMapWnd()->GetSafeHwnd(), Qt::Key_Escape);
    EXPECT_TRUE(Map()->GetTrackingLayer().FindEvent(kOffsetLine).IsEmpty());
    // The move is over: the mouse draws no line and a left click moves nothing.
    EXPECT_FALSE(MoveTo(116.13, 39.88));
    ClickAt(moLib::MouseButton::Left, 116.13, 39.88);
    EXPECT_EQ(Offset(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(StoredOffset(), std::make_pair(0.0, 0.0));

    StartFromTheLegend();
    ASSERT_TRUE(MoveTo(116.12, 39.89));
    ClickAt(moLib::MouseButton::Right, 116.12, 39.89);
    EXPECT_TRUE(Map()->GetTrackingLayer().FindEvent(kOffsetLine).IsEmpty());
    ClickAt(moLib::MouseButton::Left, 116.13, 39.88);
    EXPECT_EQ(Offset(), std::make_pair(0.0, 0.0));
}

}  // namespace
