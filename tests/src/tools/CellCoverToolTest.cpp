// The cell-cover tool through the map's tracking hook: its drag gesture zooms, a click picks the
// cell found last under it and shows that cell's coverage; and the zoom out of the gesture,
// computed alone, against the full extent.
#include "support/CoverageTestSupport.h"

#include "basekit/naming/LayerName.h"
#include "coverage/CSingleCellCoverageLayer.h"
#include "frame/CMapFrame.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "tools/CMoToolCellCover.h"
#include "tools/CMoToolManager.h"
#include "tools/DragZoom.h"
#include "view/MapCommandIds.h"

#include <set>

namespace {

using moLib::CMoRectangle;

// A point inside the sector of 101 (facing north) alone.
std::pair<double, double> Bearing101North()
{
    return {121.46992, 31.23045};
}

class CellCoverToolTest : public CoverageTest {
protected:
    void SetUp() override
    {
        CoverageTest::SetUp();
        OpenLog("UE", "TD-SCDMA",
                TdHeader() + Row(1, 121.471, 31.231, "101", "10055", "12", "-70", {}) +
                    Row(2, 121.472, 31.232, "105", "10090", "5", "-75", {}));
        view->GetMapMgr().SetStreamName("UE");
        // The GSM and LTE cells stand on the TD-SCDMA sites: only the TD-SCDMA cells are picked.
        for (const char* name : {"地图窗口-Network-Cell_GSM", "地图窗口-Network-Cell_LTE"})
            g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(0);
        view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsCellCover, 0);
        map = view->GetMapPtr();
        map->SetExtent(CMoRectangle::Make(121.46, 31.22, 121.48, 31.24));
    }
    void TearDown() override
    {
        moLib::SetTrackHook(nullptr);
        afx::testing::ClearKeyStates();
        CoverageTest::TearDown();
    }

    std::pair<long, long> Pixel(double x, double y)
    {
        float px = 0;
        float py = 0;
        map->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        return {static_cast<long>(px), static_cast<long>(py)};
    }
    void Press(short button, short shift, double x, double y)
    {
        const auto [px, py] = Pixel(x, y);
        map->FireMouseDown(button, shift, px, py);
        map->FireMouseUp(button, shift, px, py);
    }
    // A left drag from one map point to another, as the map tracks it: the rectangle between the
    // two pixels.
    CMoRectangle Drag(double fromX, double fromY, double toX, double toY)
    {
        const auto [px, py] = Pixel(fromX, fromY);
        const auto [qx, qy] = Pixel(toX, toY);
        const moLib::CMoPoint p = map->ToMapPoint(static_cast<float>(px), static_cast<float>(py));
        const moLib::CMoPoint q = map->ToMapPoint(static_cast<float>(qx), static_cast<float>(qy));
        const CMoRectangle dragged = CMoRectangle::Make(p.GetX(), p.GetY(), q.GetX(), q.GetY());
        moLib::SetTrackHook([dragged](moLib::TrackKind) { return moLib::CMoShape(dragged.Clone()); });
        map->FireMouseDown(moLib::MouseButton::Left, 0, px, py);
        map->FireMouseUp(moLib::MouseButton::Left, 0, qx, qy);
        return dragged;
    }
    // The single-cell layer of the stream and its chosen cells; none when no layer was made.
    std::optional<std::set<std::pair<int, int>>> ChosenCells()
    {
        auto* layer = dynamic_cast<CSingleCellCoverageLayer*>(
            view->GetMapMgr().GetCoverageLayer(ConstructLayerName("地图窗口", "UE", "", MapLayerSingleCellCoverage)));
        return layer ? std::optional(layer->GetCells()) : std::nullopt;
    }
    static bool Near(const CMoRectangle& a, const CMoRectangle& b)
    {
        const double e = 1e-9;
        return std::abs(a.GetLeft() - b.GetLeft()) < e && std::abs(a.GetRight() - b.GetRight()) < e &&
               std::abs(a.GetTop() - b.GetTop()) < e && std::abs(a.GetBottom() - b.GetBottom()) < e;
    }
    bool Shows(const CMoRectangle& rect)
    {
        const CMoRectangle shown = map->GetExtent();
        const double e = 1e-9;
        return shown.GetLeft() <= rect.GetLeft() + e && shown.GetBottom() <= rect.GetBottom() + e &&
               shown.GetRight() >= rect.GetRight() - e && shown.GetTop() >= rect.GetTop() - e;
    }

    moLib::CMap1Ex* map = nullptr;
};

TEST_F(CellCoverToolTest, ADragZoomsAndAClickShowsTheCoverageOfTheCellFoundLast)
{
    // From the upper left: the map shows the rectangle, and no cell is picked.
    const CMoRectangle dragged = Drag(121.465, 31.230, 121.470, 31.225);
    EXPECT_TRUE(Shows(dragged));
    EXPECT_LT(map->GetExtent().GetWidth(), 0.02);
    EXPECT_FALSE(ChosenCells());
    // From the lower right: twice the extent around the rectangle.
    const double width = map->GetExtent().GetWidth();
    Drag(121.469, 31.226, 121.466, 31.229);
    EXPECT_NEAR(map->GetExtent().GetWidth(), 2 * width, 1e-9);
    EXPECT_FALSE(ChosenCells());
    // From the lower left, or the upper right: nothing changes.
    const CMoRectangle before = map->GetExtent();
    Drag(121.466, 31.226, 121.469, 31.229);
    Drag(121.469, 31.229, 121.466, 31.226);
    EXPECT_TRUE(Near(map->GetExtent(), before));
    EXPECT_FALSE(ChosenCells());

    // A click (nothing dragged) where the sectors of 101 and 105 overlap: 105 comes last.
    moLib::SetTrackHook([](moLib::TrackKind) { return moLib::CMoShape(); });
    map->SetExtent(CMoRectangle::Make(121.465, 31.225, 121.475, 31.235));
    Press(moLib::MouseButton::Left, 0, 121.4701, 31.2305);
    EXPECT_EQ(ChosenCells(), (std::set<std::pair<int, int>>{{105, -255}}));
    // With Ctrl held the press picks at once, without a rubber band, and adds the cell.
    int tracked = 0;
    moLib::SetTrackHook([&](moLib::TrackKind) {
        ++tracked;
        return moLib::CMoShape();
    });
    const auto [x, y] = Bearing101North();
    afx::testing::SetKeyState(VK_CONTROL, true);
    Press(moLib::MouseButton::Left, moLib::ShiftState::Ctrl, x, y);
    afx::testing::ClearKeyStates();
    EXPECT_EQ(tracked, 0);
    EXPECT_EQ(ChosenCells(), (std::set<std::pair<int, int>>{{101, -255}, {105, -255}}));
    // No cell under the click, or the middle button: nothing happens.
    Press(moLib::MouseButton::Left, 0, 121.466, 31.226);
    Press(moLib::MouseButton::Middle, 0, 121.4701, 31.2305);
    EXPECT_EQ(ChosenCells(), (std::set<std::pair<int, int>>{{101, -255}, {105, -255}}));
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

// The zoom-out drag keeps within the full extent the control holds: the one the full-extent
// command stored, or a wider one a code verification stored after it.
TEST_F(CellCoverToolTest, AZoomOutDragKeepsWithinTheFullExtentTheControlHolds)
{
    view->SendMessage(WM_COMMAND, kCmdMapToolsGlobal);
    const CMoRectangle full = map->GetFullExtent();
    ASSERT_FALSE(full.IsEmpty());
    EXPECT_TRUE(Near(map->GetControlFullExtent(), full));
    // A drag near the full extent's left edge: twice the extent around it would reach beyond.
    const auto zoomOutAtLeftEdge = [&] {
        const double y = (full.GetTop() + full.GetBottom()) / 2;
        map->SetExtent(CMoRectangle::Make(full.GetLeft() + 0.001, y - 0.005, full.GetLeft() + 0.011, y + 0.005));
        const CMoRectangle before = map->GetExtent();
        const double x = before.GetLeft() + 0.003;
        const CMoRectangle dragged = Drag(x + 0.001, y - 0.001, x - 0.001, y + 0.001);
        // Where the left side goes when nothing holds it.
        return std::pair(map->GetExtent().GetLeft(), dragged.GetCenter().GetX() - before.GetWidth());
    };
    const auto [held, free] = zoomOutAtLeftEdge();
    EXPECT_GT(held, free + 1e-4);

    moLib::CMoRectangle wider = full.Clone();
    wider.SetLeft(full.GetLeft() - 1.0);
    map->SetFullExtent(wider);
    const auto [left, unheld] = zoomOutAtLeftEdge();
    EXPECT_NEAR(left, unheld, 1e-7);

    // The full-extent command stores the layers' full extent again.
    view->SendMessage(WM_COMMAND, kCmdMapToolsGlobal);
    EXPECT_TRUE(Near(map->GetControlFullExtent(), full));
}

TEST(DragZoomTest, TheZoomOutKeepsItsSizeOnEverySideTheFullExtentDoesNotHold)
{
    const CMoRectangle extent = CMoRectangle::Make(10.0, 10.0, 12.0, 11.0);
    const CMoRectangle full = CMoRectangle::Make(0.0, 0.0, 20.0, 20.0);
    struct Case {
        const char* what;
        CMoRectangle dragged, expected;
    };
    const Case cases[] = {
        {"inside", CMoRectangle::Make(10.5, 10.2, 11.5, 10.8), CMoRectangle::Make(9.0, 9.5, 13.0, 11.5)},
        // Near the left and bottom edges: those sides stop there, the others stand where the
        // doubled size puts them from the centre.
        {"at the lower left", CMoRectangle::Make(0.5, 0.2, 1.5, 0.8), CMoRectangle::Make(0.0, 0.0, 3.0, 1.5)},
        {"at the upper right", CMoRectangle::Make(19.0, 19.5, 19.8, 19.9), CMoRectangle::Make(17.4, 18.7, 20.0, 20.0)},
    };
    for (const Case& c : cases) {
        const CMoRectangle zoomed = ZoomedOutExtent(extent, full, c.dragged);
        EXPECT_NEAR(zoomed.GetLeft(), c.expected.GetLeft(), 1e-12) << c.what;
        EXPECT_NEAR(zoomed.GetRight(), c.expected.GetRight(), 1e-12) << c.what;
        EXPECT_NEAR(zoomed.GetBottom(), c.expected.GetBottom(), 1e-12) << c.what;
        EXPECT_NEAR(zoomed.GetTop(), c.expected.GetTop(), 1e-12) << c.what;
    }
    // Without a full extent nothing holds the sides.
    const CMoRectangle free = ZoomedOutExtent(extent, CMoRectangle(), CMoRectangle::Make(0.5, 0.2, 1.5, 0.8));
    EXPECT_NEAR(free.GetLeft(), -1.0, 1e-12);
    EXPECT_NEAR(free.GetBottom(), -0.5, 1e-12);
}

}  // namespace
