// The map window's tools as the user reaches them: the command table with its update rules, the
// click dispatch by tool, the navigation tools and their history, the select tool's shapes, the
// keyboard walk through a selection, drops onto the map and the zooms to layers.
#include "support/MapMgrTestSupport.h"

#include "afx/core/CCmdUI.h"
#include "afx/window/CMenu.h"
#include "basekit/project/CMapLayerSetting.h"
#include "frame/CTipStatic.h"
#include "mapctl/MapFilePath.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "molib/core/Factory.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "tools/CMoToolManager.h"
#include "tools/CMoToolSelect.h"
#include "view/MapCommandIds.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cmath>

namespace {

using moLib::CMoRectangle;

// What an update handler set: -1 for a state it left alone.
struct UpdateState : CCmdUI {
    int enabled = -1;
    int checked = -1;
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        enabled = on ? 1 : 0;
    }
    void SetCheck(int check) override { checked = check ? 1 : 0; }
};

class MapToolsTest : public MapMgrTest {
protected:
    void TearDown() override
    {
        moLib::SetTrackHook(nullptr);
        moLib::Factory::ClearFailures();
        MapMgrTest::TearDown();
    }

    CMapFrame* Frame() { return dynamic_cast<CMapFrame*>(view->GetParentFrame()); }
    moLib::CMap1Ex* Map() { return view->GetMapPtr(); }

    // The state the frame's update rules give the command, as a button or menu item asks for it.
    std::pair<int, int> StateOf(UINT id)
    {
        UpdateState state;
        state.m_nID = id;
        state.DoUpdate(Frame(), TRUE);
        return {state.enabled, state.checked};
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }

    // The map shows all of the rectangle, to rounding.
    bool Shows(const CMoRectangle& rect)
    {
        const CMoRectangle shown = Map()->GetExtent();
        const double e = 1e-9;
        return shown.GetLeft() <= rect.GetLeft() + e && shown.GetBottom() <= rect.GetBottom() + e &&
               shown.GetRight() >= rect.GetRight() - e && shown.GetTop() >= rect.GetTop() - e;
    }

    CMoToolSelect* SelectTool() { return static_cast<CMoToolSelect*>(Map()->GetToolManager()->GetTool("ToolSelect")); }
    std::vector<std::pair<CString, long>> Selected()
    {
        std::vector<std::pair<CString, long>> counts;
        if (CMoToolSelect* tool = SelectTool())
            for (const auto& [name, records] : tool->GetSelections())
                counts.emplace_back(name, records.GetCount());
        return counts;
    }
    std::pair<long, long> Pixel(double x, double y)
    {
        float px = 0, py = 0;
        Map()->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        return {std::lround(px), std::lround(py)};
    }
    void Click(short button, short shift, long x, long y)
    {
        Map()->FireMouseDown(button, shift, x, y);
        Map()->FireMouseUp(button, shift, x, y);
    }
    // The tracked shape every Track... call answers from now on.
    static void Track(const moLib::CMoShape& shape)
    {
        moLib::SetTrackHook([shape](moLib::TrackKind) { return shape; });
    }
};

TEST_F(MapToolsTest, EveryCommandOfTheWindowHasItsStateByTheRules)
{
    struct Expected {
        UINT id;
        int enabled;
        int checked;
    };
    // A fresh window: the select tool current, no layers, no extent history, no scale bar.
    // The commands that do nothing (32614, 32628-32630, 32670) are offered; the network checks
    // want a cell layer.
    const std::vector<Expected> fresh = {
        {32608, 1, 1},  {32609, 1, 0},  {32610, 1, 0},  {32611, 1, 0},  {32612, 1, 0},  {32613, 1, 0},  {32614, 1, 0},
        {32615, 1, 0},  {32616, 0, 0},  {32617, 0, 0},  {32618, 1, 0},  {32619, 1, 0},  {32620, 1, 0},  {32668, 1, 0},
        {32622, 1, -1}, {32623, 1, -1}, {32624, 1, -1}, {32662, 0, -1}, {32663, 0, -1}, {32625, 1, -1}, {32626, 1, 1},
        {32627, 1, 0},  {32631, 1, -1}, {32628, 1, -1}, {32629, 1, -1}, {32630, 1, -1}, {32669, 0, 0},  {32670, 1, 0},
        {32671, 0, 0},  {32672, 0, 0},  {32673, 0, 0},  {32674, 0, 0},  {32675, 0, 0},  {32676, 0, 0},  {32677, 0, 0},
        {33155, 0, 0},  {33156, 0, 0},  {32717, 0, 0},  {32718, 0, 0},  {32678, 1, 0},  {32679, 1, 0},  {32680, 1, 0},
        {32681, 1, 0},  {32682, 1, 0},  {32683, 1, -1}, {32720, 1, 0},  {32721, 1, -1}, {32722, 1, -1}, {32724, 1, -1},
        {32725, 1, -1}, {32741, 0, 0},  {32726, 0, 0},  {32743, 0, 0},  {32744, 0, 0},  {32727, 0, 0},  {32728, 0, 0},
        {32735, 0, 0},  {32736, 0, 0},  {32729, 0, 0},  {32730, 0, 0},  {32731, 0, 0},  {32732, 0, 0},  {32734, 0, 0},
        {32733, 0, 0},  {32740, 0, 0},  {32742, 0, 0},  {33300, 0, -1}, {33306, 0, -1}, {33307, 0, 0},  {33137, 0, -1},
        {32640, 1, -1}, {32641, 1, -1}, {32642, 1, -1}, {32643, 1, -1}, {32644, 1, -1}, {32658, 1, -1}, {32665, 1, -1},
        {32666, 1, -1}, {32667, 1, -1}, {40000, 1, -1}, {32690, 1, -1}, {32691, 1, -1}, {33160, 1, -1}, {32707, 1, -1},
    };
    for (const Expected& e : fresh)
        EXPECT_EQ(StateOf(e.id), std::make_pair(e.enabled, e.checked)) << "fresh window, id " << e.id;

    // The zoom-in tool chosen, one zoom step taken, the scale bar on: the check marks follow the
    // current tool id and going back becomes possible.
    Map()->SetExtent(CMoRectangle::Make(120.0, 30.0, 121.0, 31.0));
    Command(kCmdMapToolsZoomIn);
    Command(kCmdMapToolsScaleBar);
    const std::vector<Expected> zooming = {
        {32608, 1, 0},  {32609, 1, 1},  {32610, 1, 0}, {32614, 1, 0},
        {32662, 1, -1}, {32663, 0, -1}, {32627, 1, 1}, {32612, 1, 0},
    };
    for (const Expected& e : zooming)
        EXPECT_EQ(StateOf(e.id), std::make_pair(e.enabled, e.checked)) << "zooming, id " << e.id;
    EXPECT_EQ(Map()->GetToolManager()->GetCurToolName(), "ToolZoomIn");

    // The commands that do nothing: the neighbour search and the single-cell lines record their
    // ids (and are checked while current), the others not; none selects a tool.
    for (const auto& [id, current] : std::vector<std::pair<UINT, UINT>>{
             {kCmdMapToolsNCellSearch, kCmdMapToolsNCellSearch},
             {kCmdMapToolsSingleCellLine, kCmdMapToolsSingleCellLine},
             {kCmdMapToolsQuery, kCmdMapToolsSingleCellLine},
             {kCmdMapToolsCleanTemp, kCmdMapToolsSingleCellLine},
             {kCmdMapToolsExport, kCmdMapToolsSingleCellLine},
         }) {
        Command(id);
        EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(current)) << id;
        EXPECT_EQ(StateOf(current), std::make_pair(1, 1)) << id;
        EXPECT_EQ(Map()->GetToolManager()->GetCurToolName(), "ToolZoomIn") << id;
    }

    // Going back is offered only while the map view is the active pane.
    Map()->GoBack();
    EXPECT_EQ(StateOf(kCmdMaptoolsForward).first, 1);

    // A drawing tool, then the zone tool: each is checked while it is the current tool, the
    // common tools are not, and printing and the picture exports stay offered.
    const struct {
        UINT command;
        const char* tool;
        std::vector<Expected> states;
    } tools[] = {
        {kCmdMapToolsDrawLine,
         "ToolDrawLine",
         {{32678, 1, 1},
          {32679, 1, 0},
          {32680, 1, 0},
          {32681, 1, 0},
          {32682, 1, 0},
          {32720, 1, 0},
          {32608, 1, 0},
          {32609, 1, 0},
          {32631, 1, -1},
          {32640, 1, -1},
          {32641, 1, -1},
          {32642, 1, -1},
          {32643, 1, -1}}},
        {kCmdMapToolsDrawPolygon,
         "ToolDrawPolygon",
         {{32678, 1, 0}, {32682, 1, 1}, {32720, 1, 0}, {32608, 1, 0}, {32631, 1, -1}, {32640, 1, -1}}},
        {kCmdMapToolsSelectZone,
         "ToolDrawPolygon2",
         {{32678, 1, 0}, {32682, 1, 0}, {32720, 1, 1}, {32608, 1, 0}, {32631, 1, -1}, {32643, 1, -1}}},
        {kCmdMapToolsArrow, "ToolSelect", {{32682, 1, 0}, {32720, 1, 0}, {32608, 1, 1}}},
    };
    for (const auto& t : tools) {
        Command(t.command);
        EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(t.command));
        EXPECT_EQ(Map()->GetToolManager()->GetCurToolName(), t.tool);
        for (const Expected& e : t.states)
            EXPECT_EQ(StateOf(e.id), std::make_pair(e.enabled, e.checked)) << t.tool << ", id " << e.id;
    }
}

TEST_F(MapToolsTest, ClicksGoToTheCurrentToolByButtonAndShift)
{
    SampleLayer* layer = PointLayer("samples", {{"120.5", "30.5"}});
    ASSERT_NE(layer, nullptr);
    enum class Effect { None, ZoomedIn, ZoomedOut, Centred, Selected, Menu };
    struct Case {
        UINT command;
        short button;
        short shift;
        Effect effect;
    };
    using namespace moLib::MouseButton;
    const short shift = moLib::ShiftState::Shift;
    const short ctrl = moLib::ShiftState::Ctrl;
    const std::vector<Case> cases = {
        {kCmdMapToolsZoomIn, Left, 0, Effect::ZoomedIn},      {kCmdMapToolsZoomIn, Left, shift, Effect::ZoomedIn},
        {kCmdMapToolsZoomIn, Right, 0, Effect::Menu},         {kCmdMapToolsZoomIn, Middle, 0, Effect::None},
        {kCmdMapToolsZoomOut, Left, ctrl, Effect::ZoomedOut}, {kCmdMapToolsZoomOut, Right, shift, Effect::Menu},
        {kCmdMapToolsCenterAt, Left, 0, Effect::Centred},     {kCmdMapToolsCenterAt, Right, 0, Effect::Menu},
        {kCmdMapToolsArrow, Left, 0, Effect::Selected},       {kCmdMapToolsArrow, Left, shift, Effect::Selected},
        {kCmdMapToolsArrow, Right, 0, Effect::Menu},          {kCmdMapToolsSelectByRectangle, Right, 0, Effect::Menu},
    };
    int menus = 0;
    afx::testing::SetPopupMenuChooser([&](const CMenu& menu) {
        ++menus;
        EXPECT_EQ(menu.GetMenuItemID(0), 0xFFFFFFFFu) << "the map's menu opens with its tool submenu";
        return 0u;
    });
    const CMoRectangle start = CMoRectangle::Make(120.0, 30.0, 121.0, 31.0);
    for (const Case& c : cases) {
        Map()->SetExtent(start);
        const CMoRectangle before = Map()->GetExtent();
        Command(c.command);
        if (CMoToolSelect* tool = SelectTool())
            tool->Reset();
        menus = 0;
        const auto [x, y] = Pixel(120.5, 30.5);
        Track(CMoRectangle::Make(120.5, 30.5, 120.5, 30.5));  // a plain click tracks nothing
        Click(c.button, c.shift, x, y);
        const CMoRectangle after = Map()->GetExtent();
        const double ratio = after.GetWidth() / before.GetWidth();
        Effect effect = Effect::None;
        if (menus == 1)
            effect = Effect::Menu;
        else if (!Selected().empty())
            effect = Effect::Selected;
        else if (std::abs(ratio - 2.0 / 3.0) < 1e-6)
            effect = Effect::ZoomedIn;
        else if (std::abs(ratio - 1.5) < 1e-6)
            effect = Effect::ZoomedOut;
        else if (std::abs(after.GetLeft() - before.GetLeft()) > 1e-9 ||
                 std::abs(after.GetTop() - before.GetTop()) > 1e-9)
            effect = Effect::Centred;
        EXPECT_EQ(effect, c.effect) << "command " << c.command << " button " << c.button << " shift " << c.shift;
    }
}

TEST_F(MapToolsTest, NavigationToolsChangeTheExtentAroundTheClickAndKeepTheHistory)
{
    moLib::CMap1Ex* map = Map();
    map->SetExtent(CMoRectangle::Make(120.0, 30.0, 121.0, 31.0));
    const CMoRectangle start = map->GetExtent();
    Command(kCmdMapToolsZoomIn);
    // A dragged rectangle is shown whole, and the previous extent is one step back.
    Track(CMoRectangle::Make(120.2, 30.2, 120.4, 30.3));
    Click(moLib::MouseButton::Left, 0, 10, 10);
    CMoRectangle shown = map->GetExtent();
    EXPECT_TRUE(Shows(CMoRectangle::Make(120.2, 30.2, 120.4, 30.3)));
    EXPECT_LT(shown.GetWidth(), 0.3);
    map->GoBack();
    EXPECT_NEAR(map->GetExtent().GetLeft(), start.GetLeft(), 1e-9);
    EXPECT_TRUE(map->CanGoForward());

    // A click: two thirds of the extent around the clicked point; zoom out: one and a half.
    struct Step {
        UINT command;
        double factor;
    };
    for (const Step& step : {Step{kCmdMapToolsZoomIn, 2.0 / 3.0}, Step{kCmdMapToolsZoomOut, 1.5}}) {
        map->SetExtent(start);
        Command(step.command);
        const auto [x, y] = Pixel(120.25, 30.75);
        const moLib::CMoPoint clicked = map->ToMapPoint(float(x), float(y));
        Track(CMoRectangle::Make(clicked.GetX(), clicked.GetY(), clicked.GetX(), clicked.GetY()));
        Click(moLib::MouseButton::Left, 0, x, y);
        shown = map->GetExtent();
        EXPECT_NEAR(shown.GetWidth(), start.GetWidth() * step.factor, 1e-9) << step.command;
        EXPECT_NEAR(shown.GetCenter().GetX(), clicked.GetX(), 1e-9) << step.command;
        EXPECT_NEAR(shown.GetCenter().GetY(), clicked.GetY(), 1e-9) << step.command;
        EXPECT_TRUE(map->CanGoBack());
    }

    // Centre: the clicked point becomes the centre, the scale stays.
    map->SetExtent(start);
    Command(kCmdMapToolsCenterAt);
    const auto [cx, cy] = Pixel(120.1, 30.9);
    const moLib::CMoPoint target = map->ToMapPoint(float(cx), float(cy));
    Click(moLib::MouseButton::Left, 0, cx, cy);
    EXPECT_NEAR(map->GetExtent().GetCenter().GetX(), target.GetX(), 1e-9);
    EXPECT_NEAR(map->GetExtent().GetWidth(), start.GetWidth(), 1e-9);
    EXPECT_EQ(map->GetMousePointer(), 5);

    // A rectangle that cannot be made: the message, the click abandoned, the window carries on.
    map->SetExtent(start);
    Command(kCmdMapToolsZoomOut);
    moLib::Factory::FailCreation("MapObjects2.Rectangle");
    boxes.clear();
    Click(moLib::MouseButton::Left, 0, 20, 20);
    moLib::Factory::ClearFailures();
    EXPECT_EQ(boxes, std::vector<CString>{"创建Rectangle失败!"});
    EXPECT_NEAR(map->GetExtent().GetWidth(), start.GetWidth(), 1e-9);
}

TEST_F(MapToolsTest, SelectToolSelectsByPointCircleRectangleAndPolygonPerLayer)
{
    // Two layers, "bottom" under "top"; "top" holds two points within a pixel (the later one wins).
    SampleLayer* bottom = PointLayer("bottom", {{"120.1", "30.1"}, {"120.5", "30.5"}, {"120.9", "30.9"}});
    SampleLayer* top = PointLayer("top", {{"120.5", "30.5"}, {"120.501", "30.501"}, {"120.6", "30.6"}});
    ASSERT_TRUE(bottom && top);
    Map()->SetExtent(CMoRectangle::Make(120.0, 30.0, 121.0, 31.0));
    struct Case {
        const char* what;
        UINT command;
        moLib::CMoShape tracked;
        std::vector<std::pair<CString, long>> selected;
    };
    const std::vector<Case> cases = {
        {"a point hits the top layer only, one feature", kCmdMapToolsArrow, {}, {{"top", 1}}},
        {"a circle",
         kCmdMapToolsSelectByCircle,
         moLib::CMoEllipse::Make(120.45, 30.45, 120.65, 30.65),
         {{"bottom", 1}, {"top", 3}}},
        {"a rectangle",
         kCmdMapToolsSelectByRectangle,
         CMoRectangle::Make(120.0, 30.0, 120.55, 30.55),
         {{"bottom", 2}, {"top", 2}}},
        {"a polygon",
         kCmdMapToolsSelectByPolygon,
         moLib::CMoPolygon::Make(moLib::PathData({120.0, 30.0, 121.05, 30.0, 120.0, 31.05, 120.0, 30.0}, {0})),
         {{"bottom", 2}, {"top", 2}}},
        {"a polygon of two points selects nothing",
         kCmdMapToolsSelectByPolygon,
         moLib::CMoPolygon::Make(moLib::PathData({120.0, 30.0, 121.0, 31.0}, {0})),
         {}},
        {"a circle of no size selects nothing",
         kCmdMapToolsSelectByCircle,
         moLib::CMoEllipse::Make(120.5, 30.5, 120.5, 30.5),
         {}},
    };
    const auto [x, y] = Pixel(120.5, 30.5);
    for (const Case& c : cases) {
        // Every case starts from a selection, which each attempt drops first.
        Command(kCmdMapToolsArrow);
        Click(moLib::MouseButton::Left, 0, x, y);
        ASSERT_FALSE(Selected().empty());
        Command(c.command);
        EXPECT_FALSE(Selected().empty()) << "a mode change keeps the selections: " << c.what;
        Track(c.tracked);
        Click(moLib::MouseButton::Left, 0, x, y);
        EXPECT_EQ(Selected(), c.selected) << c.what;
    }
    // The layers' stored drawing order is left alone by every attempt.
    EXPECT_EQ(g_project->GetMapLayerSettingByName("top")->GetLayerIndex(), 7);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("bottom")->GetLayerIndex(), 7);
    // A layer not marked selectable is never searched; a right click changes nothing.
    g_project->GetMapLayerSettingByName("top")->SetLayerSelected(0);
    Command(kCmdMapToolsArrow);
    Click(moLib::MouseButton::Left, 0, x, y);
    EXPECT_EQ(Selected(), (std::vector<std::pair<CString, long>>{{"bottom", 1}}));
    afx::testing::SetPopupMenuChooser([](const CMenu&) { return 0u; });
    Click(moLib::MouseButton::Right, 0, 1, 1);
    EXPECT_EQ(Selected(), (std::vector<std::pair<CString, long>>{{"bottom", 1}}));
    // Choosing another kind of tool drops the selections; navigating keeps them.
    Command(kCmdMapToolsZoomIn);
    EXPECT_FALSE(Selected().empty());
}

TEST_F(MapToolsTest, DrawingCommandsLeaveTheCurrentToolAsEveryToolCommandDoes)
{
    ASSERT_NE(PointLayer("samples", {{"120.5", "30.5"}}), nullptr);
    Map()->SetExtent(CMoRectangle::Make(120.0, 30.0, 121.0, 31.0));
    const auto [x, y] = Pixel(120.5, 30.5);
    const std::pair<UINT, const char*> commands[] = {
        {kCmdMapToolsDrawLine, "ToolDrawLine"},       {kCmdMapToolsDrawText, "ToolDrawText"},
        {kCmdMapToolsDrawEllipse, "ToolDrawEllipse"}, {kCmdMapToolsDrawRectangle, "ToolDrawRect"},
        {kCmdMapToolsDrawPolygon, "ToolDrawPolygon"},
    };
    for (const auto& [command, tool] : commands) {
        // A selection, kept by the identify tool, whose tip shows, with the cursor left to the view.
        Command(kCmdMapToolsArrow);
        Click(moLib::MouseButton::Left, 0, x, y);
        Command(kCmdMapToolsInfo);
        ASSERT_FALSE(Selected().empty());
        view->GetTipWnd().ShowWindow(SW_SHOW);
        Map()->SetCursorDelegation(1);

        Command(command);
        EXPECT_EQ(Map()->GetToolManager()->GetCurToolName(), tool);
        EXPECT_TRUE(Selected().empty()) << tool;
        EXPECT_FALSE(view->GetTipWnd().IsWindowVisible()) << tool;
        EXPECT_EQ(Map()->GetCursorDelegation(), 0) << tool;
    }
}

TEST_F(MapToolsTest, KeysWalkTheSelectedLayerOneRecordAtATimeAndStopAtItsEnds)
{
    SampleLayer* layer = PointLayer("walk", {{"120.1", "30.1"}, {"120.2", "30.2"}, {"120.3", "30.3"}});
    ASSERT_NE(layer, nullptr);
    Map()->SetExtent(CMoRectangle::Make(120.0, 30.0, 121.0, 31.0));
    // Without a selection a key does nothing.
    view->OnKeyDown(VK_RIGHT);
    EXPECT_TRUE(Selected().empty());
    const auto [x, y] = Pixel(120.2, 30.2);
    Command(kCmdMapToolsArrow);
    Click(moLib::MouseButton::Left, 0, x, y);
    const auto selectedX = [&] {
        moLib::CMoRecordset records = SelectTool()->GetSelection("walk", nullptr);
        if (records.IsEmpty())
            return -1.0;
        records.MoveFirst();
        return records.GetFields().Item("Shape").GetShape().AsPoint().GetX();
    };
    ASSERT_NEAR(selectedX(), 120.2, 1e-9);
    const std::pair<UINT, double> steps[] = {
        {VK_RIGHT, 120.3}, {VK_DOWN, 120.3}, {VK_LEFT, 120.2}, {VK_UP, 120.1},
        {VK_UP, 120.1},    {VK_END, 120.3},  {VK_HOME, 120.1}, {'A', 120.1},
    };
    for (const auto& [key, expected] : steps) {
        view->OnKeyDown(key);
        EXPECT_NEAR(selectedX(), expected, 1e-9) << "key " << key;
    }
    // With a tool that is neither navigation nor selection, keys do nothing.
    Map()->GetToolManager()->SelectTool<NamedTool<"ToolDistance">>(nullptr, TRUE);
    view->OnKeyDown(VK_END);
    EXPECT_NEAR(selectedX(), 120.1, 1e-9);
}

TEST_F(MapToolsTest, DropsAcceptAndOpenTheSameKindsOfFile)
{
    const std::pair<const char*, bool> kinds[] = {
        {"/maps/roads.shp", true}, {"/maps/ROADS.SHP", true}, {"/maps/city.tab", true},   {"/maps/plan.BMP", true},
        {"/maps/plan.jpg", true},  {"/maps/plan.emf", false}, {"/maps/notes.txt", false}, {"/maps.d/plan", false},
    };
    for (const auto& [path, accepted] : kinds) {
        EXPECT_EQ(IsMapFileKind(path), accepted) << path;
        const long effect = Map()->FireDragOver({path, "/maps/other.txt"}, 5, 5, moLib::DragState::Enter);
        EXPECT_EQ(effect, accepted ? moLib::DropEffect::Copy : moLib::DropEffect::None) << path;
    }
    EXPECT_EQ(Map()->FireDragOver({}, 5, 5, moLib::DragState::Over), moLib::DropEffect::None);
}

TEST_F(MapToolsTest, ZoomsToLayersShowTheirUnionWithAMarginAndAMinimumSize)
{
    SampleLayer* samples = PointLayer("samples", {{"120.0", "30.0"}, {"121.0", "30.4"}});
    SampleLayer* single = PointLayer("single", {{"122.0", "31.0"}});
    ASSERT_TRUE(samples && single);
    Map()->SetExtent(CMoRectangle::Make(100.0, 10.0, 101.0, 11.0));
    // Drive-test layers: the union 1 x 0.4 with a tenth of its larger side on every side.
    Command(kCmdMaptoolsZoomtodt);
    EXPECT_TRUE(Shows(CMoRectangle::Make(119.9, 29.9, 122.1, 31.1)));
    EXPECT_LT(Map()->GetExtent().GetWidth(), 2.6);
    // One point: a small extent around it, never a zero-size one.
    Command(kCmdZoomToLayerFirst);  // the top layer
    const CMoRectangle shown = Map()->GetExtent();
    EXPECT_TRUE(Shows(CMoRectangle::Make(122.0, 31.0, 122.0, 31.0)));
    EXPECT_GE(std::min(shown.GetWidth(), shown.GetHeight()), 0.0009);
    EXPECT_LT(shown.GetWidth(), 0.1);
    // Cell layers: none, so nothing changes and the history does not grow.
    while (Map()->CanGoBack())
        Map()->GoBack();
    Command(kCmdMaptoolsZoomtoCell);
    EXPECT_FALSE(Map()->CanGoBack());
}

TEST_F(MapToolsTest, TheZoomToLayerSubmenuListsTheMapsLayersOrEmpty)
{
    const auto items = [&] {
        CMenu menu;
        EXPECT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, kCmdZoomToLayerFirst, "空");
        view->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&menu), 0);
        std::vector<std::pair<UINT, CString>> found;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(i, text, MF_BYPOSITION);
            found.emplace_back(menu.GetMenuItemID(static_cast<int>(i)), text);
        }
        return found;
    };
    EXPECT_EQ(items(), (std::vector<std::pair<UINT, CString>>{{32644, "空"}}));
    for (int i = 0; i < 17; ++i) {
        CString name;
        name.Format("L%d", i);
        ASSERT_NE(PointLayer(name, {{"120.0", "30.0"}}), nullptr);
    }
    const auto listed = items();
    ASSERT_EQ(listed.size(), 15u);
    EXPECT_EQ(listed.front(), std::make_pair(32644u, CString("L16")));
    EXPECT_EQ(listed.back(), std::make_pair(32658u, CString("L2")));
}

}  // namespace

namespace {

TEST_F(MapToolsTest, TheTipPaintsItselfOnEveryRepaintAndLetsTheMouseThroughToTheMap)
{
    CTipStatic& tip = view->GetTipWnd();
    std::vector<CString> lines{"RSCP = -75", "Cell = 1"};
    tip.SetTipLines(lines);
    tip.SetWindowPos(nullptr, 10, 10, 140, 40, SWP_SHOWWINDOW);
    tip.DrawTip();
    QApplication::processEvents();
    // Every picture of the window is painted anew: the field and the text each time.
    for (int picture = 0; picture < 2; ++picture) {
        const QImage image = tip.GetSafeHwnd()->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelColor(image.width() - 5, image.height() - 5), QColor(75, 255, 165)) << picture;
        int dark = 0;
        for (int y = 2; y < 16; ++y)
            for (int x = 2; x < 60; ++x)
                dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        EXPECT_GT(dark, 5) << "the first line's text, picture " << picture;
    }
    // The window under the cursor on the tip is the map.
    CPoint onTip(20, 20);
    tip.ClientToScreen(&onTip);
    CWnd* under = CWnd::WindowFromPoint(onTip);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->GetSafeHwnd(), Map()->GetSafeHwnd());
}

}  // namespace

#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/log/ParametersColumnCatalog.h"

#include "afx/dialogs/DialogTesting.h"
#include "drivetest/CLogTraceDlg.h"

#include <fstream>

namespace {

// A log file of one sample in one stream, loaded by the services; null when it could not be read.
ILogFile* OpenSampleLog(CServiceManager& services, const std::string& path, const char* stream, const char* network)
{
    std::ofstream(path) << "#StreamName=" << stream << "\n#Network=" << network
                        << "\nMessageID,Longitude,Latitude\n1,121.0,31.0\n";
    std::vector<LogIssue> issues;
    return services.OpenLog(path, issues);
}

TEST_F(MapToolsTest, TheStreamComboListsStreamsByNetworkAndFindsTheCurrentOneExactly)
{
    static const CParameters table = MakeDefaultIETable();
    CServiceManager services(std::make_shared<ParametersColumnCatalog>(table), {});
    // "Log1" is a prefix of "Log10", whose log file sorts first and so stands before it.
    struct Log {
        const char* file;
        const char* name;
        const char* network;
    };
    const Log logs[] = {{"a", "Log10", "TD-SCDMA"}, {"b", "Log1", "TD-SCDMA"}, {"c", "G1", "GSM"}};
    for (const auto& [file, name, network] : logs) {
        const std::string path = projectDir.filePath(QString(file) + ".csv").toStdString();
        ASSERT_NE(OpenSampleLog(services, path, name, network), nullptr) << name;
    }
    view->InitServiceMgr(&services);
    view->InitStreamList();
    CComboBox& combo = Frame()->GetCellCoverComboList();
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text);
    }
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0], CString("-------------TD-SCDMA------------"));
    EXPECT_EQ(items[3], CString("------------------GSM----------------"));
    EXPECT_EQ(items[4], CString("G1"));
    EXPECT_EQ(items[5], CString("------------------LTE----------------"));
    // Choosing "Log1" makes its stream current, the window's and the host's; the list made again
    // selects that same item.
    ASSERT_EQ(items[1], CString("Log10"));
    const int log1 = 2;
    combo.SetCurSel(log1);
    view->OnMapToolsCBNSelStream();
    ASSERT_NE(view->GetCurCoverStream(), nullptr);
    EXPECT_EQ(view->GetCurCoverStream()->GetName(), CString("Log1"));
    EXPECT_EQ(view->GetMapMgr().GetStreamName(), CString("Log1"));
    EXPECT_EQ(services.GetActiveStreamName(), CString("Log1"));
    view->InitStreamList();
    EXPECT_EQ(combo.GetCurSel(), log1);
    // A header chosen: no current coverage stream; the current stream stays.
    combo.SetCurSel(0);
    view->OnMapToolsCBNSelStream();
    EXPECT_EQ(view->GetCurCoverStream(), nullptr);
    EXPECT_EQ(view->GetMapMgr().GetStreamName(), CString("Log1"));
    view->InitServiceMgr(nullptr);
}

TEST_F(MapToolsTest, TheLogTraceCommandNeedsALogAndItsDialogGivesBackTheChosenOne)
{
    static const CParameters table = MakeDefaultIETable();
    CServiceManager services(std::make_shared<ParametersColumnCatalog>(table), {});
    view->InitServiceMgr(&services);
    EXPECT_EQ(StateOf(kCmdMapToolsLogTrace).first, 0);
    std::map<CString, ILogFile*> byName;
    for (const char* file : {"c.csv", "a.csv", "b.csv"}) {
        ILogFile* log = OpenSampleLog(services, projectDir.filePath(file).toStdString(), file, "GSM");
        ASSERT_NE(log, nullptr) << file;
        byName[file] = log;
    }
    EXPECT_EQ(StateOf(kCmdMapToolsLogTrace).first, 1);

    // Offered by name in alphabetical order, the first selected; Enter takes the chosen entry.
    CLogTraceDlg chooser(&services);
    afx::testing::SetModalDriver([](CDialog& shown) {
        auto* combo = static_cast<CComboBox*>(shown.GetDlgItem(3141));
        ASSERT_EQ(combo->GetCount(), 3);
        CString first;
        combo->GetLBText(0, first);
        EXPECT_EQ(first, CString("a.csv"));
        EXPECT_EQ(combo->GetCurSel(), 0);
        afx::testing::SelectComboItem(combo, 1);
        afx::testing::PressKey(shown, VK_RETURN);
    });
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(chooser.GetSelectedLog(), byName["b.csv"]);

    CLogTraceDlg cancelled(&services);
    afx::testing::SetModalDriver([](CDialog& shown) { afx::testing::PressButton(shown, IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetSelectedLog(), nullptr);
    afx::testing::SetModalDriver(nullptr);
    view->InitServiceMgr(nullptr);
}

}  // namespace
