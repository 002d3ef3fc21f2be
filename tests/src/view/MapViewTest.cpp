// The map view of a map window: its start-up and shut-down, the wheel zoom and its extent
// history, the full extent, the legend pane, and the frame's close.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <list>

#include "../../molib/TestLayers.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "afx/transfer/COleDropTarget.h"
#include "afx/window/Keyboard.h"
#include "basekit/project/CProject.h"
#include "legend/CLegendView.h"
#include "mapctl/CMoToolManager.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "support/MapWindowFixture.h"
#include "tools/CMoToolAutoCoverVerify.h"
#include "view/CGeopane.h"
#include "view/WheelZoom.h"

namespace {

using moLib::CMoRectangle;

// The remainder is the heart of this test: deltas add up until they reach 120 in either direction,
// and what lies beyond the last full 120 stays for the next call.
TEST(WheelZoomTest, ZoomsOncePer120UnitsInTheDirectionTurned)
{
    struct Case {
        const char* what;
        std::vector<int> deltas;
        std::vector<int> steps;
    };
    // Traced: 250 gives 2 steps and leaves 10, so 110 makes 120 and one more step. After 100, a
    // delta of -100 starts again from nothing instead of summing to 0, and -20 then completes
    // -120. 7 and 113 make 120, and so do 119 and 1.
    const std::vector<Case> cases = {
        {"classic notches", {120, -120, 120}, {1, -1, 1}},
        {"fine steps add up", {30, 30, 30, 30, 30}, {0, 0, 0, 1, 0}},
        {"fine steps towards the user", {-40, -40, -40}, {0, 0, -1}},
        {"a large delta gives several steps, the rest waits", {250, 110}, {2, 1}},
        {"turning back drops what was pending", {100, -100, -20}, {0, 0, -1}},
        {"odd units keep their remainder", {7, 113, 119, 1}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, because the pending units live in it and would carry over
        // into the next case.
        WheelZoom wheel;
        std::vector<int> steps;
        for (int delta : c.deltas)
            steps.push_back(wheel.Add(delta));
        EXPECT_EQ(steps, c.steps) << c.what;
    }
}

// Common ground for the map view tests. A test opens a view with OpenView, drives it by messages
// or direct calls and reads the result back from the map control or from g_project.
class MapViewTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // A fatal failure here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(creator->Register(hostApp.get()));
    }
    void TearDown() override
    {
        // The chooser and the key states are set through free functions and so outlive the fixture
        // object. A chooser may also hold references to locals of a finished test body, so it must
        // go even when an ASSERT ended that test early.
        afx::testing::SetFileDialogChooser(nullptr);
        afx::testing::ClearKeyStates();
        MapWindowTest::TearDown();
    }

    CGeopane* OpenView(const char* title = "地图窗口")
    {
        CMapFrame* frame = Open(title);
        // Null when the frame did not open, so callers assert on the result before using it.
        return frame ? frame->GetGeopanePtr() : nullptr;
    }

    static BOOL Wheel(CGeopane* view, short delta)
    {
        // The delta travels in the high word of wParam. The cast to WORD keeps its bits, so -120
        // goes as 0xFF88 and reads as -120 again when taken as a short. The low word 0 means that
        // no key or button is held. SendMessage returns after the view has handled the message, so
        // the extent can be checked at once.
        return static_cast<BOOL>(view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0));
    }

    static double Width(const CMoRectangle& r) { return r.GetRight() - r.GetLeft(); }

    // A polygon layer over (x1, y1)-(x2, y2) on the view's map.
    void AddPolygonLayer(CGeopane* view, const char* name, double x1, double y1, double x2, double y2)
    {
        moLib::CMoMapLayer layer = moLib::MakeLayer(folder.path(), name, 23);
        // Five points for four corners: the ring closes by repeating its first point.
        moLib::AddShape(layer, moLib::CMoShape(moLib::CMoPolygon::Make(
                                   moLib::PathData({x1, y1, x2, y1, x2, y2, x1, y2, x1, y1}, {0}))));
        // The new layer goes on top, at index 0, and pushes earlier ones down. A failing ASSERT
        // leaves just this helper, not the calling test.
        ASSERT_TRUE(view->GetMapPtr()->GetLayers().Add(layer.GetDispatch()));
    }

    // Holds the files of the layers a test makes. gtest builds a new fixture object for each test,
    // so the same layer names can be used again without clashing.
    QTemporaryDir folder;
};

TEST_F(MapViewTest, StartUpPlacesTheMapStartsTheTimerAndTheAccelerators)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    // The map control took the place of control 3101 and fills the view.
    ASSERT_NE(map->GetSafeHwnd(), nullptr);
    EXPECT_EQ(view->GetMapWnd()->GetSafeHwnd(), map->GetSafeHwnd());
    CRect client, mapRect;
    view->GetClientRect(&client);
    map->GetWindowRect(&mapRect);
    // GetWindowRect answers in screen coordinates, GetClientRect in the view's own, so one must be
    // converted before the two can be compared.
    view->ScreenToClient(&mapRect);
    EXPECT_EQ(mapRect, client);
    EXPECT_TRUE(map->IsWindowVisible());
    EXPECT_EQ(map->GetProperty(8), 0);
    EXPECT_EQ(map->GetProperty(2), FALSE);
    EXPECT_EQ(map->GetProperty(45), 1);
    // The tip window is made hidden.
    ASSERT_NE(view->GetTipWnd().GetSafeHwnd(), nullptr);
    EXPECT_FALSE(view->GetTipWnd().IsWindowVisible());
    // Accelerator table 1007: Ctrl+F is the view's, a plain F is not.
    MSG key{};
    key.hwnd = view->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = 'F';
    EXPECT_FALSE(view->PreTranslateMessage(&key));
    // The message carries the F key alone; whether Ctrl is down comes from the key state. The same
    // MSG therefore gives the other answer once that state changes.
    afx::testing::SetKeyState(VK_CONTROL, true);
    EXPECT_TRUE(view->PreTranslateMessage(&key));
    afx::testing::SetKeyState(VK_CONTROL, false);
    // The timer runs (KillTimer finds it).
    EXPECT_TRUE(view->KillTimer(1));
}

TEST_F(MapViewTest, TheTimerHidesTheTipUntilTheViewCloses)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    // The cursor far away from the map: every tick hides the tip.
    afx::testing::SetCursorPosition(std::pair{-5000, -5000});
    // Shows the tip by hand and answers whether something hid it within the given time. qWaitFor
    // runs the event loop meanwhile, without which no timer message would arrive.
    auto hiddenAfterShowing = [&](int milliseconds) {
        view->GetTipWnd().ShowWindow(SW_SHOW);
        return QTest::qWaitFor([&] { return !view->GetTipWnd().IsWindowVisible(); }, milliseconds);
    };
    // 3000 ms is just the upper limit, as the wait ends as soon as the tip is gone. The 500 ms
    // further down run out in full, because there the tip is expected to stay.
    EXPECT_TRUE(hiddenAfterShowing(3000));
    // WM_CLOSE on the view stops its timer; nothing hides the tip any more.
    view->SendMessage(WM_CLOSE);
    ASSERT_NE(view->GetSafeHwnd(), nullptr) << "the view's close only stops its timer";
    EXPECT_FALSE(hiddenAfterShowing(500));
    // The close has already removed timer 1, so there is nothing left to kill.
    EXPECT_FALSE(view->KillTimer(1));
    // This class's TearDown does not give up the fixed cursor position, so the test does it
    // itself.
    afx::testing::SetCursorPosition(std::nullopt);
}

// Stands for the identify tool, which the tips look for by name.
class InfoToolStandIn : public moLib::CMoToolEx {
public:
    CString GetToolName() override { return ToolName(); }
    static CString ToolName() { return "ToolInfo"; }
    static moLib::CMoToolEx* CreateTool() { return new InfoToolStandIn; }
};

TEST_F(MapViewTest, ARestingMouseShowsTheTipOfTheFirstTippedLayerForTheCurrentTool)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    // Bottom: an automatic-coverage problem layer of points; top: a no-dominant-cell coverage layer.
    moLib::CMoTableDesc desc;
    ASSERT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    // Two text fields, of which the tip should show ROAD and leave out CUST_LABEL.
    desc.SetFieldCount(2);
    desc.SetFieldName(0, "ROAD");
    desc.SetFieldType(0, moLib::moString);
    desc.SetFieldLength(0, 20);
    desc.SetFieldName(1, "CUST_LABEL");
    desc.SetFieldType(1, moLib::moString);
    desc.SetFieldLength(1, 20);
    moLib::CMoDataConnection connection;
    ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(folder.path().toUtf8().constData());
    ASSERT_TRUE(connection.Connect());
    moLib::CMoMapLayer weak;
    ASSERT_TRUE(weak.CreateDispatch("MapObjects2.MapLayer"));
    weak.SetGeoDataset(connection.AddGeoDataset("weak", 21, desc));
    moLib::CMoRecordset records = weak.GetRecords();
    // Values set between AddNew and Update belong to the new record; Update stores them.
    records.AddNew();
    records.GetFields().Item("ROAD").SetValue("G15");
    records.GetFields().Item("CUST_LABEL").SetValue("label");
    // The point lies in the middle of the polygon added below, so one mouse position hits both
    // layers and the order of the search decides which one answers.
    records.GetFields().Item("Shape").SetValue(moLib::CMoShape(moLib::CMoPoint::Make(110.5, 30.5)));
    records.Update();
    ASSERT_TRUE(map->GetLayers().Add(weak.GetDispatch()));
    AddPolygonLayer(view, "nodominant", 110.0, 30.0, 111.0, 31.0);
    // The setting is tied to its layer by name: it must read "weak" just as the dataset does. The
    // second argument differs between the two settings, and the verify tool's choice of layer
    // below depends on that difference.
    CMapLayerSetting weakSetting("weak", 48);
    weakSetting.SetLayerVisibility(1);
    g_project->AddMapLayerSetting(weakSetting);
    CMapLayerSetting coverSetting("nodominant", 15);
    coverSetting.SetLayerVisibility(1);
    coverSetting.SetColorRenderName("ID");
    g_project->AddMapLayerSetting(coverSetting);
    map->SetExtent(CMoRectangle::Make(110.0, 30.0, 111.0, 31.0));

    float px = 0, py = 0;
    // The pixel is worked out from the map, since it depends on the size of the control and on the
    // extent really shown.
    map->FromMapPoint(moLib::CMoPoint::Make(110.5, 30.5), &px, &py);
    // Moves the mouse to (x, y) of the map, lets it rest two ticks and answers the tip shown.
    auto restAt = [&](long x, long y, int milliseconds = 3000) {
        CPoint screen(static_cast<int>(x), static_cast<int>(y));
        map->ClientToScreen(&screen);
        // The cursor is placed in screen coordinates while the mouse move below takes the map's
        // own. Both must mean the same spot, because the timer goes by the cursor position, as the
        // test before this one shows.
        afx::testing::SetCursorPosition(std::pair{screen.x, screen.y});
        // A tip still visible from the last call would also end the wait below at once and hand
        // back its old lines.
        view->GetTipWnd().ShowWindow(SW_HIDE);  // the last tip, which the next tick would hide
        map->FireMouseMove(0, 0, x, y);
        const bool shown = QTest::qWaitFor([&] { return view->GetTipWnd().IsWindowVisible(); }, milliseconds);
        // An empty list stands for no tip within the time allowed.
        return shown ? view->GetTipWnd().GetTipLines() : std::vector<CString>{};
    };
    map->GetToolManager()->SelectTool<CMoToolAutoCoverVerify>(nullptr, TRUE);
    EXPECT_EQ(restAt(long(px), long(py)), std::vector<CString>{"ROAD = G15"})
        << "the verify tool looks at automatic-coverage layers only, without their label field";
    // The tip paints its light green field.
    const QImage tipPicture = view->GetTipWnd().GetSafeHwnd()->grab().toImage();
    ASSERT_FALSE(tipPicture.isNull());
    EXPECT_EQ(tipPicture.pixelColor(tipPicture.width() - 4, tipPicture.height() - 4), QColor(75, 255, 165));

    map->GetToolManager()->SelectTool<InfoToolStandIn>(nullptr, TRUE);
    EXPECT_EQ(restAt(long(px) + 1, long(py)), std::vector<CString>{"Count = 1"}) << "the top layer answers first";
    // The change is made on the project's own entry, found by name, and not on the local
    // coverSetting. The map layer itself is not touched, so it is the setting that takes the layer
    // out of the search.
    g_project->GetMapLayerSettingByName("nodominant")->SetLayerVisibility(0);
    EXPECT_EQ(restAt(long(px), long(py) + 1), std::vector<CString>{"ROAD = G15"})
        << "invisible layers are not searched";
    // Far from every feature nothing is shown.
    EXPECT_TRUE(restAt(2, 2, 500).empty());

    // Near the view's lower right corner the tip opens to the left of and above the cursor.
    CRect client;
    view->GetClientRect(&client);
    // Goes from pixel to map coordinates, the reverse of the step above, so that the new point
    // lies exactly under the spot where the mouse will rest.
    const moLib::CMoPoint corner = map->ToMapPoint(float(client.right - 3), float(client.bottom - 3));
    records = weak.GetRecords();
    records.AddNew();
    records.GetFields().Item("ROAD").SetValue("S1");
    records.GetFields().Item("Shape").SetValue(moLib::CMoShape(corner));
    records.Update();
    EXPECT_EQ(restAt(client.right - 3, client.bottom - 3), std::vector<CString>{"ROAD = S1"});
    CRect tip;
    view->GetTipWnd().GetWindowRect(&tip);
    view->ScreenToClient(&tip);
    // The tip's lower right corner sits on the cursor position itself, 3 pixels inside the client
    // area on both axes.
    EXPECT_EQ(tip.right, client.right - 3);
    EXPECT_EQ(tip.bottom, client.bottom - 3);

    afx::testing::SetCursorPosition(std::nullopt);
    // The settings belong to g_project and not to the window, so they are taken out by name.
    g_project->RemoveMapLayerSetting("weak");
    g_project->RemoveMapLayerSetting("nodominant");
}

TEST_F(MapViewTest, WheelZoomsByNotchesIntoTheExtentHistory)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    map->SetExtent(CMoRectangle::Make(100.0, 20.0, 110.0, 30.0));
    // Read back instead of assuming 10, because the control may show more than it was asked for to
    // suit its own shape.
    const double start = Width(map->GetExtent());

    Wheel(view, 120);  // away from the user: zoom out
    EXPECT_NEAR(Width(map->GetExtent()), 2 * start, 1e-9);
    Wheel(view, -120);  // towards: zoom in
    EXPECT_NEAR(Width(map->GetExtent()), start, 1e-9);
    Wheel(view, -120);
    EXPECT_NEAR(Width(map->GetExtent()), start / 2, 1e-9);

    // Each notch was one history step.
    map->GoBack();
    // The widths so far were start, 2 * start, start and start / 2. Going back twice therefore
    // passes start and reaches 2 * start, and one step forward returns to start with start / 2
    // still ahead.
    EXPECT_NEAR(Width(map->GetExtent()), start, 1e-9);
    map->GoBack();
    EXPECT_NEAR(Width(map->GetExtent()), 2 * start, 1e-9);
    map->GoForward();
    EXPECT_NEAR(Width(map->GetExtent()), start, 1e-9);
    EXPECT_TRUE(map->CanGoForward());
    // A new zoom after going back drops the way forward.
    Wheel(view, 120);
    EXPECT_NEAR(Width(map->GetExtent()), 2 * start, 1e-9);
    EXPECT_FALSE(map->CanGoForward());
}

TEST_F(MapViewTest, FineWheelDeltasZoomOncePerNotchWorth)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    map->SetExtent(CMoRectangle::Make(100.0, 20.0, 110.0, 30.0));
    const double start = Width(map->GetExtent());
    for (int i = 0; i < 3; ++i)
        Wheel(view, -30);
    EXPECT_NEAR(Width(map->GetExtent()), start, 1e-9) << "90 units are less than a notch";
    Wheel(view, -30);
    // The fourth -30 completes -120, which is one step in and halves the width.
    EXPECT_NEAR(Width(map->GetExtent()), start / 2, 1e-9);
    for (int i = 0; i < 8; ++i)
        Wheel(view, 15);
    // 8 times 15 is 120, one step out. It comes out even only if the earlier zoom left no
    // remainder behind.
    EXPECT_NEAR(Width(map->GetExtent()), start, 1e-9);
    // Two fine zooms, two history steps.
    map->GoBack();
    EXPECT_NEAR(Width(map->GetExtent()), start / 2, 1e-9);
}

TEST_F(MapViewTest, FullExtentWithoutLayersOrDrawingsChangesNothing)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    // Noted beforehand, so the check holds whether or not opening the view already left a step in
    // the history.
    const bool hadHistory = map->CanGoBack();
    const CMoRectangle before = map->GetExtent();
    view->SendMessage(WM_COMMAND, 32624);
    const CMoRectangle after = map->GetExtent();
    EXPECT_EQ(map->CanGoBack(), hadHistory);
    // A map without layers may have no extent yet, and then there are no edges to compare.
    if (!before.IsEmpty()) {
        ASSERT_FALSE(after.IsEmpty());
        EXPECT_DOUBLE_EQ(after.GetLeft(), before.GetLeft());
        EXPECT_DOUBLE_EQ(after.GetTop(), before.GetTop());
    }
}

TEST_F(MapViewTest, FullExtentTakesInLayersAndDrawingsAsOneHistoryStep)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    AddPolygonLayer(view, "roads", 110.0, 30.0, 111.0, 31.0);
    map->AddRect(CMoRectangle::Make(114.0, 34.0, 115.0, 35.0));
    // Zooms into a small part of the layer, with the drawing out of sight, so the command has to
    // change the extent to pass.
    map->SetExtent(CMoRectangle::Make(110.4, 30.4, 110.6, 30.6));
    const double zoomedWidth = Width(map->GetExtent());
    const CMoRectangle full = map->GetFullExtent();
    ASSERT_FALSE(full.IsEmpty());

    view->SendMessage(WM_COMMAND, 32624);
    // What is asked for: the full extent less 1 % of its larger side on each side; the control
    // shows at least that much.
    const double margin = 0.01 * std::max(Width(full), full.GetTop() - full.GetBottom());
    const CMoRectangle shown = map->GetExtent();
    EXPECT_LE(shown.GetLeft(), full.GetLeft() + margin + 1e-9);
    EXPECT_GE(shown.GetRight(), full.GetRight() - margin - 1e-9);
    EXPECT_LE(shown.GetBottom(), full.GetBottom() + margin + 1e-9);
    EXPECT_GE(shown.GetTop(), full.GetTop() - margin - 1e-9);
    // Both the layer and the drawing are in view.
    EXPECT_LE(shown.GetLeft(), 110.0);
    EXPECT_GE(shown.GetRight(), 115.0);
    // A single step back must restore the zoomed extent; if the command had left an intermediate
    // extent in the history, this would land there instead.
    map->GoBack();
    EXPECT_NEAR(Width(map->GetExtent()), zoomedWidth, 1e-9);
}

TEST_F(MapViewTest, TheFrameTakesFullExtentToTheViewWhileTheLegendIsActive)
{
    CMapFrame* frame = Open("地图窗口");
    ASSERT_NE(frame, nullptr);
    CGeopane* view = frame->GetGeopanePtr();
    AddPolygonLayer(view, "roads", 110.0, 30.0, 111.0, 31.0);
    view->GetMapPtr()->SetExtent(CMoRectangle::Make(110.4, 30.4, 110.6, 30.6));
    // A frame offers a command to its active view first. With the legend active the map view is
    // not on that route, so the frame has to pass the command on.
    frame->SetActiveView(frame->GetLegendViewPtr());
    frame->SendMessage(WM_COMMAND, 32624);
    const CMoRectangle shown = view->GetMapPtr()->GetExtent();
    EXPECT_LE(shown.GetLeft(), 110.0);
    EXPECT_GE(shown.GetRight(), 111.0);
}

TEST_F(MapViewTest, LegendPaneHostsAnEmptyTreeWiredToTheView)
{
    CMapFrame* frame = Open("地图窗口");
    ASSERT_NE(frame, nullptr);
    CLegendView* legend = frame->GetLegendViewPtr();
    ASSERT_NE(legend, nullptr);
    CLegend& tree = legend->m_wndLegend;
    ASSERT_NE(tree.GetSafeHwnd(), nullptr);
    EXPECT_EQ(tree.GetDlgCtrlID(), 3136);
    EXPECT_EQ(tree.m_pMapView, frame->GetGeopanePtr());
    // The drop target registered for the tree's window is the tree's own member, so the two share
    // one lifetime.
    EXPECT_EQ(COleDropTarget::FromWindow(&tree), &tree.m_dropTarget);
    EXPECT_EQ(tree.GetCount(), 0u);
    // The tree's left and top borders lie just outside the pane.
    CRect client, treeRect;
    legend->GetClientRect(&client);
    tree.GetWindowRect(&treeRect);
    legend->ScreenToClient(&treeRect);
    // For a pane of (0, 0)-(200, 300) the tree spans (-2, -2)-(200, 300): right and bottom are
    // flush with the pane.
    EXPECT_EQ(treeRect, CRect(client.left - 2, client.top - 2, client.right, client.bottom));
    // The view's legend updates reach the pane without adding groups of unknown layers.
    frame->GetGeopanePtr()->UpdateLegend();
    frame->GetGeopanePtr()->UpdateLegend(CString("roads"));
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(MapViewTest, ClosingTheFrameClosesItsLayersAndKeepsTheirFilesAndSettings)
{
    CMapFrame* frame = Open("地图窗口");
    ASSERT_NE(frame, nullptr);
    CGeopane* view = frame->GetGeopanePtr();
    AddPolygonLayer(view, "roads", 110.0, 30.0, 111.0, 31.0);
    AddPolygonLayer(view, "rivers", 112.0, 30.0, 113.0, 31.0);
    ASSERT_TRUE(view->GetMapMgr().IsLayerInMap("roads"));
    for (const char* name : {"roads", "rivers"}) {
        g_project->AddMapLayerSetting(CMapLayerSetting(name, 6));
    }
    // Adding settings may have marked the project, so the flag is cleared here and the check below
    // sees the effect of the close alone.
    g_project->SetModifiedFlag(FALSE);

    frame->SendMessage(WM_CLOSE);
    // Lets work that the close has queued run before the results are checked.
    QApplication::processEvents();

    // The settings outlive the window: the saved window state shows these layers again.
    EXPECT_NE(g_project->GetMapLayerSettingByName("roads"), nullptr);
    EXPECT_NE(g_project->GetMapLayerSettingByName("rivers"), nullptr);
    EXPECT_TRUE(g_project->IsModified());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("roads.shp")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("rivers.dbf")));
    g_project->SetModifiedFlag(FALSE);
}

TEST_F(MapViewTest, SaveStateStoresTheWindowAndItsLayersInDrawingOrder)
{
    CMapFrame* frame = Open("测试地图");
    ASSERT_NE(frame, nullptr);
    CGeopane* view = frame->GetGeopanePtr();
    AddPolygonLayer(view, "roads", 110.0, 30.0, 111.0, 31.0);
    AddPolygonLayer(view, "rivers", 112.0, 30.0, 113.0, 31.0);  // on top: index 0
    // Only "roads" gets a setting. "rivers" has none and must still appear in the saved list of
    // names.
    g_project->AddMapLayerSetting(CMapLayerSetting("roads", 6));
    // The project may already hold saved windows, so new entries are counted and indexed from
    // here.
    const std::size_t before = g_project->GetGeopanes().size();

    frame->SaveState();
    // Opened after the first frame has been saved. Each frame is thus the active one when its own
    // state is stored, which is why both entries are expected to be marked active.
    CMapFrame* empty = Open("空地图");
    ASSERT_NE(empty, nullptr);
    empty->SaveState();

    const std::vector<struct_GEOPANESETTING>& saved = g_project->GetGeopanes();
    ASSERT_EQ(saved.size(), before + 2);
    const struct_GEOPANESETTING& first = saved[before];
    EXPECT_EQ(first.m_strName, CString("测试地图"));
    EXPECT_EQ(first.m_rcNormal.m_strName, CString("测试地图"));
    EXPECT_EQ(first.m_lstLayerNames, (std::list<CString>{"rivers", "roads"}));
    WINDOWPLACEMENT placement{};
    frame->GetWindowPlacement(&placement);
    EXPECT_EQ(first.m_nState, static_cast<int>(placement.showCmd));
    // The placement holds whole pixels and the setting holds doubles; the conversion is exact.
    EXPECT_DOUBLE_EQ(first.m_rcNormal.m_dRight, placement.rcNormalPosition.right);
    EXPECT_DOUBLE_EQ(first.m_rcNormal.m_dBottom, placement.rcNormalPosition.bottom);
    EXPECT_TRUE(first.m_bIsActiveView);
    EXPECT_TRUE(saved[before + 1].m_bIsActiveView);
    EXPECT_TRUE(saved[before + 1].m_lstLayerNames.empty());
    // The layer with a setting learnt its place in the drawing order.
    EXPECT_EQ(g_project->GetMapLayerSettingByName("roads")->GetLayerIndex(), 1);
    g_project->RemoveMapLayerSetting("roads");
    g_project->SetModifiedFlag(FALSE);
}

TEST_F(MapViewTest, OpenMapCommandOffersMapsOrOnlyImagesAndRetriesWhenTooManyFiles)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    // More names than the 65,535-byte buffer holds: 300 files of about 240 bytes' name each.
    std::vector<std::string> many;
    // Each name has 230 letters, a dash, 1 to 3 digits and ".shp", so 236 to 238 characters. 300
    // of them come to about 71,000 even without the folder, while each one stays below the usual
    // limit of 255 for a file name.
    for (int i = 0; i < 300; ++i) {
        const QString path = folder.filePath(QString("%1-%2.shp").arg(QString(230, 'm')).arg(i));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        many.push_back(path.toStdString());
    }
    std::vector<afx::testing::FileDialogRequest> requests;
    int answers = 0;
    afx::testing::SetFileDialogChooser([&](const afx::testing::FileDialogRequest& request) {
        requests.push_back(request);
        ++answers;
        // An empty optional stands for a cancelled dialog. Only the first call fills it, so the
        // retry ends the command instead of looping.
        std::optional<std::vector<std::string>> choice;
        if (answers == 1)
            choice = many;
        return choice;  // the second time: cancelled
    });
    g_project->SetModifiedFlag(FALSE);
    view->OnMapToolsOpenMap();
    ASSERT_EQ(requests.size(), 2u) << "the dialog comes back after too many files";
    // Exactly one message box, shown between the two dialogs.
    EXPECT_EQ(boxes, std::vector<CString>{CString("选择文件个数过多，请减少文件个数后重试")});
    EXPECT_TRUE(requests[0].open);
    EXPECT_TRUE(requests[0].multiSelect);
    ASSERT_EQ(requests[0].filters.size(), 3u);
    EXPECT_EQ(requests[0].filters[0].second, "*.shp");
    EXPECT_FALSE(g_project->IsModified()) << "nothing was chosen";

    // Scene 1 offers images only; choosing files marks the project modified.
    const QString plan = folder.filePath("floor.bmp");
    QFile planFile(plan);
    ASSERT_TRUE(planFile.open(QIODevice::WriteOnly));
    requests.clear();
    answers = 1;
    afx::testing::SetFileDialogChooser([&](const afx::testing::FileDialogRequest& request) {
        requests.push_back(request);
        return std::optional<std::vector<std::string>>(std::vector<std::string>{plan.toStdString()});
    });
    view->SetScene(1);
    // The driver returns without answering the dialog, which lets the command finish without a
    // user.
    afx::testing::SetModalDriver([](CDialog&) {});  // the empty plan is not placed: cancelled
    view->OnMapToolsOpenMap();
    afx::testing::SetModalDriver(nullptr);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(requests[0].filters.size(), 1u);
    EXPECT_EQ(requests[0].filters[0].second, "*.bmp;*.jpg");
    // Set although the plan was not placed: choosing a file is enough.
    EXPECT_TRUE(g_project->IsModified());
    g_project->SetModifiedFlag(FALSE);
}

TEST_F(MapViewTest, SceneOneKeepsTheScaleBarFlagOtherScenesSwitchItOn)
{
    // Needs a new view for each scene. Scene 1 leaves the flag as it finds it, so on a view that
    // had already been in scene 0 it would still read TRUE.
    for (const auto& [scene, shown] : {std::pair<char, BOOL>{1, FALSE}, {0, TRUE}, {2, TRUE}}) {
        CGeopane* view = OpenView();
        ASSERT_NE(view, nullptr);
        view->SetScene(scene);
        EXPECT_EQ(view->GetScene(), scene);
        // The scene is a char, and without the cast the failure text would show a control
        // character instead of its number.
        EXPECT_EQ(view->IsShowScaleBar(), shown) << int(scene);
    }
}

}  // namespace

// A tool whose handler gives up with a text after showing its own message.
class ThrowingToolStandIn : public moLib::CMoToolEx {
public:
    CString GetToolName() override { return ToolName(); }
    static CString ToolName() { return "ToolThrowing"; }
    static moLib::CMoToolEx* CreateTool() { return new ThrowingToolStandIn; }
    void OnMouseDownInMap(short, short, long, long) override
    {
        // Counted before the throw, so a press is recorded even though the handler never finishes.
        ++presses;
        throw CString("unable to find a layer");
    }
    // Static, because the tool object is made by CreateTool and the test holds no pointer to it.
    // The count outlives the tool, so the test sets it to 0 first.
    static inline int presses = 0;
};

TEST_F(MapViewTest, ATextThrownByTheCurrentToolAbandonsTheEventAndTheWindowCarriesOn)
{
    CGeopane* view = OpenView();
    ASSERT_NE(view, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    map->GetToolManager()->SelectTool<ThrowingToolStandIn>(nullptr, TRUE);
    ThrowingToolStandIn::presses = 0;
    QWidget* widget = map->GetWidget();
    ASSERT_NE(widget, nullptr);
    // Goes through the real widget, so the exception has to be caught on the way from the tool
    // back to Qt, whose event handling does not let exceptions pass.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(30, 30));
    // The second press counts only if the first exception left the tool selected and the window
    // still delivering events.
    EXPECT_EQ(ThrowingToolStandIn::presses, 2);
}
