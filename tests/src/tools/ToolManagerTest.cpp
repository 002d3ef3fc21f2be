// The tool manager: selection by static name, exclusive and not, deactivation in activation
// order, event hand-over, ownership; the tool base and drawing base; a tool that cannot be made
// and the command guard that abandons the command after its message.
#include <gtest/gtest.h>

#include "afx/dialogs/MessageBox.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolDraw.h"
#include "mapctl/CMoToolManager.h"
#include "molib/control/MousePointers.h"
#include "molib/core/Factory.h"
#include "support/ToolNameLiteral.h"
#include "tools/CMoToolAutoCoverVerify.h"
#include "tools/CMoToolCellCoverEx.h"
#include "tools/CMoToolDegreeDistance.h"
#include "tools/CommandGuard.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What the test tools were told, in order, as "name:call".
std::vector<std::string> g_calls;

// Each alias below is a type of its own because the name is a template argument, so its static
// name and factory belong to that one tool. Where an override calls Base, it does so before
// recording; the tool keeps its real behaviour and the log shows the call as finished.
template <class Base, ToolNameLiteral Name>
class RecordingTool : public Base {
public:
    // The log is global, so a deletion is still recorded when the map that held the tool is being
    // torn down.
    ~RecordingTool() override { Record("delete"); }
    CString GetToolName() override { return ToolName(); }
    void SetCursor() override
    {
        Base::SetCursor();
        Record("cursor");
    }
    void OnActivate() override
    {
        Base::OnActivate();
        Record("activate");
    }
    void OnDeactivate() override
    {
        Base::OnDeactivate();
        Record("deactivate");
    }
    // The base is not called here: the arguments are written out as received, so a test can
    // compare them exactly. Button 2, shift 1 at (37, -4) becomes "down 2 1 37 -4".
    void OnMouseDownInMap(short button, short shift, long x, long y) override
    {
        Record("down " + std::to_string(button) + " " + std::to_string(shift) + " " + std::to_string(x) + " " +
               std::to_string(y));
    }
    void OnDblClickInMap() override { Record("dblclick"); }
    static CString ToolName() { return CString(Name.chars); }
    // The caller receives a raw pointer to a new tool; once it is handed to a manager, the test
    // must not delete it.
    static moLib::CMoToolEx* CreateTool() { return new RecordingTool; }

private:
    static void Record(const std::string& call) { g_calls.push_back(std::string(Name.chars) + ":" + call); }
};

using SelectTool = RecordingTool<moLib::CMoToolEx, "ToolSelect">;
using ZoomInTool = RecordingTool<moLib::CMoToolEx, "ToolZoomIn">;
using PanTool = RecordingTool<moLib::CMoToolEx, "ToolZoomPan">;
using DrawLineTool = RecordingTool<CMoToolDraw, "ToolDrawLine">;
using DistanceTool = RecordingTool<moLib::CMoToolEx, "ToolDistance">;

// Every test gets its own map and with it a fresh manager, while the call log, the message box
// hook and the factory's failures are shared by the whole process and have to be reset around each
// test.
class ToolManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tools of an earlier test are deleted with its fixture, after its TearDown, and log their
        // deletion then; clearing here removes those entries.
        g_calls.clear();
        // The hook answers in place of a user, so no test waits on a dialog. It captures this and
        // writes to boxes, so it must not outlive the fixture.
        afx::testing::SetMessageBoxHook([this](const afx::testing::MessageBoxRecord& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        afx::testing::SetMessageBoxHook({});
        // A requested failure would otherwise stay in force for the next test, also when an
        // assertion has ended this one early.
        moLib::Factory::ClearFailures();
    }

    moLib::CMap1Ex map;
    // Members are initialised in declaration order, so this reference has to stay below the map it
    // is taken from.
    CMoToolManager& manager = *map.GetToolManager();
    std::vector<CString> boxes;
};

TEST_F(ToolManagerTest, NewManagerHasNoCurrentToolAndFindsOnlySelectedTools)
{
    // With nothing selected the name is a single space, not an empty string.
    EXPECT_EQ(manager.GetCurToolName(), CString(" "));
    manager.OnMouseDown(1, 0, 5, 5);
    manager.OnDblClick();
    EXPECT_TRUE(g_calls.empty());

    moLib::CMoToolEx* selected = manager.SelectTool<SelectTool>(nullptr, TRUE);
    EXPECT_EQ(manager.GetTool("ToolSelect"), selected);
    EXPECT_EQ(manager.GetTool("ToolZoomIn"), nullptr);
    // The lookup is case-sensitive.
    EXPECT_EQ(manager.GetTool("toolselect"), nullptr);
    EXPECT_EQ(manager.GetCurToolName(), CString("ToolSelect"));
    EXPECT_EQ(manager.GetTool("ToolSelect")->GetMap(), &map);
}

TEST_F(ToolManagerTest, NavigationKeepsADrawingToolActiveUntilTheNextExclusiveSelection)
{
    auto* line = static_cast<CMoToolDraw*>(manager.SelectTool<DrawLineTool>(nullptr, TRUE));
    EXPECT_EQ(line->GetState(), 0);
    // FALSE makes the tool current without deactivating the others, so the line tool stays active
    // with its state at 0.
    manager.SelectTool<ZoomInTool>(nullptr, FALSE);
    EXPECT_EQ(manager.GetCurToolName(), CString("ToolZoomIn"));
    EXPECT_EQ(line->GetState(), 0);
    EXPECT_EQ(manager.GetActiveTools().size(), 2U);

    g_calls.clear();
    manager.SelectTool<SelectTool>(nullptr, TRUE);
    // The new tool's cursor is set first, then the old tools are deactivated, and only then is the
    // new one activated.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ToolSelect:cursor", "ToolDrawLine:deactivate",
                                                 "ToolZoomIn:deactivate", "ToolSelect:activate"}));
    EXPECT_EQ(line->GetState(), -1);
    EXPECT_EQ(manager.GetActiveTools(), std::vector<moLib::CMoToolEx*>{manager.GetTool("ToolSelect")});
}

TEST_F(ToolManagerTest, ToolsAreDeactivatedInTheOrderTheyWereActivated)
{
    // Created in one order, activated in another: deactivation follows activation.
    manager.SelectTool<ZoomInTool>(nullptr, FALSE);
    manager.SelectTool<PanTool>(nullptr, FALSE);
    // This exclusive selection deactivates the first two tools. Selecting them again gives the
    // activation order distance, pan, zoom, the reverse of the creation order zoom, pan, distance,
    // so the two orders cannot be confused.
    manager.SelectTool<DistanceTool>(nullptr, TRUE);
    manager.SelectTool<PanTool>(nullptr, FALSE);
    manager.SelectTool<ZoomInTool>(nullptr, FALSE);
    g_calls.clear();
    manager.SelectTool<SelectTool>(nullptr, TRUE);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"ToolSelect:cursor", "ToolDistance:deactivate", "ToolZoomPan:deactivate",
                                        "ToolZoomIn:deactivate", "ToolSelect:activate"}));
}

TEST_F(ToolManagerTest, ReselectingTheCurrentToolSetsItsCursorButDoesNotActivateAgain)
{
    manager.SelectTool<SelectTool>(nullptr, TRUE);
    manager.SelectTool<ZoomInTool>(nullptr, FALSE);
    // The select tool is still active but no longer current; this makes it current again and
    // leaves it as the only active tool.
    manager.SelectTool<SelectTool>(nullptr, TRUE);
    g_calls.clear();
    manager.SelectTool<SelectTool>(nullptr, TRUE);
    EXPECT_EQ(g_calls, std::vector<std::string>{"ToolSelect:cursor"});
    EXPECT_EQ(manager.GetActiveTools().size(), 1U);

    // Exclusive reselection of an active, non-current tool still clears the others.
    manager.SelectTool<ZoomInTool>(nullptr, FALSE);
    g_calls.clear();
    manager.SelectTool<SelectTool>(nullptr, TRUE);
    // No activate entry appears for the select tool, because it had stayed active while the zoom
    // tool was current.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ToolSelect:cursor", "ToolZoomIn:deactivate"}));
}

TEST_F(ToolManagerTest, EventsReachTheCurrentToolUnchanged)
{
    manager.SelectTool<DistanceTool>(nullptr, TRUE);
    g_calls.clear();
    // The events enter through the map, so its hand-over to the manager is covered as well as the
    // manager's to the tool.
    map.MouseDown(2, 1, 37, -4);
    map.DblClick();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ToolDistance:down 2 1 37 -4", "ToolDistance:dblclick"}));
}

TEST_F(ToolManagerTest, ADuplicateNameKeepsTheFirstToolAndEveryToolIsDeletedOnce)
{
    {
        moLib::CMap1Ex other;
        CMoToolManager& own = *other.GetToolManager();
        own.SelectTool<SelectTool>(nullptr, TRUE);
        moLib::CMoToolEx* first = own.GetTool("ToolSelect");
        own.AddTool("ToolSelect", SelectTool::CreateTool());
        own.AddTool("ToolNothing", nullptr);
        EXPECT_EQ(own.GetTool("ToolSelect"), first);
        EXPECT_EQ(own.GetTool("ToolNothing"), nullptr);
        own.SelectTool<ZoomInTool>(nullptr, FALSE);
        // Whatever AddTool logged is dropped here; only deletions caused by the map's destruction
        // at the end of the block are counted.
        g_calls.clear();
    }
    // Sorting keeps the test independent of the order in which the manager deletes its tools.
    std::sort(g_calls.begin(), g_calls.end());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ToolSelect:delete", "ToolZoomIn:delete"}));
}

TEST_F(ToolManagerTest, BaseToolsNameTheirCursorAndFollowTheMouse)
{
    struct Case {
        moLib::CMoToolEx* tool;
        const char* name;
        long pointer;
    };
    // Each selection is exclusive, yet the earlier pointers stay valid: a deactivated tool remains
    // registered with the manager.
    const Case cases[] = {
        {manager.SelectTool<moLib::CMoToolEx>(nullptr, TRUE), "ToolBase", moLib::MousePointer::Arrow},
        {manager.SelectTool<CMoToolDraw>(nullptr, TRUE), "ToolDraw", moLib::MousePointer::Cross},
        {manager.SelectTool<CMoToolCellCoverEx>(nullptr, TRUE), "ToolCellCoverEx", moLib::MousePointer::Cross},
        {manager.SelectTool<CMoToolAutoCoverVerify>(nullptr, TRUE), "ToolAutoCoverVerify", moLib::MousePointer::Cross},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.tool, nullptr) << c.name;
        EXPECT_EQ(c.tool->GetToolName(), CString(c.name));
        // Selecting the tools has already set the pointer, so it is reset to make sure the value
        // read back comes from this tool's SetCursor.
        map.SetMousePointer(0);
        c.tool->SetCursor();
        EXPECT_EQ(map.GetMousePointer(), c.pointer) << c.name;
    }

    moLib::CMoToolEx* tool = manager.GetTool("ToolBase");
    map.SetExtent(moLib::CMoRectangle::Make(0, 0, 10, 10));
    // The tool is called directly because the last one selected above, not this one, is current.
    tool->OnMouseMoveInMap(0, 0, 30, 40);
    const moLib::CMoPoint expected = map.ToMapPoint(30, 40);
    EXPECT_DOUBLE_EQ(tool->GetCurPoint().GetX(), expected.GetX());
    EXPECT_DOUBLE_EQ(tool->GetCurPoint().GetY(), expected.GetY());
    tool->Reset();
    // Reset moves the current point to where pixel (-1, -1) lies on the map.
    EXPECT_DOUBLE_EQ(tool->GetCurPoint().GetX(), map.ToMapPoint(-1, -1).GetX());
}

TEST_F(ToolManagerTest, AutoCoverVerifyToolSetsUpTheSymbolsItCouldMake)
{
    const CMoToolAutoCoverVerify tool;
    EXPECT_EQ(tool.GetPointSymbol().GetSymbolType(), moLib::moPointSymbol);
    EXPECT_EQ(tool.GetLineSymbol().GetSymbolType(), moLib::moLineSymbol);
    EXPECT_EQ(tool.GetFillSymbol().GetSymbolType(), moLib::moFillSymbol);
    EXPECT_EQ(tool.GetFillSymbol().GetColor(), 0xFFFFFFU);
    EXPECT_EQ(tool.GetFillSymbol().GetStyle(), moLib::moTransparentFill);
    EXPECT_EQ(tool.GetLineSymbol().GetSize(), 2);
    EXPECT_TRUE(tool.GetSelectedShape().IsEmpty());

    // Without a count the failure is not limited to one creation: both the point and the fill
    // symbol come out empty. This constructor neither throws nor shows a message.
    moLib::Factory::FailCreation("MapObjects2.Symbol");
    const CMoToolAutoCoverVerify bare;
    EXPECT_TRUE(bare.GetPointSymbol().IsEmpty());
    EXPECT_TRUE(bare.GetFillSymbol().IsEmpty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ToolManagerTest, AToolThatCannotBeMadeShowsItsMessageAndTheGuardAbandonsTheCommand)
{
    manager.SelectTool<SelectTool>(nullptr, TRUE);
    // Constructing the tool base makes a point, so selecting a tool that does not exist yet fails
    // inside its constructor.
    moLib::Factory::FailCreation("MapObjects2.Point");
    bool reachedEnd = false;
    const BOOL completed = RunCommandGuarded([&] {
        manager.SelectTool<DistanceTool>(nullptr, TRUE);
        reachedEnd = true;
    });
    EXPECT_FALSE(completed);
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(boxes, std::vector<CString>{CString("create Point error!")});
    // Nothing changed: the failed tool is not registered and the old one stays current and active.
    EXPECT_EQ(manager.GetTool("ToolDistance"), nullptr);
    EXPECT_EQ(manager.GetCurToolName(), CString("ToolSelect"));
    EXPECT_EQ(manager.GetActiveTools().size(), 1U);

    moLib::Factory::ClearFailures();
    // The same selection now succeeds, so the failed attempt left nothing behind that blocks the
    // name.
    EXPECT_TRUE(RunCommandGuarded([&] { manager.SelectTool<DistanceTool>(nullptr, TRUE); }));
    EXPECT_EQ(manager.GetCurToolName(), CString("ToolDistance"));
}

TEST_F(ToolManagerTest, TheAngleToolNamesTheObjectItCannotMake)
{
    // madeBefore: the objects of the kind made before the one that fails; the tool base makes
    // a point of its own first.
    const struct {
        const char* kind;
        int madeBefore;
        const char* message;
    } cases[] = {
        {"MapObjects2.Point", 1, "创建Point1失败！"},  {"MapObjects2.Point", 2, "创建Point2失败！"},
        {"MapObjects2.Point", 3, "创建Point3失败！"},  {"MapObjects2.Line", 1, "创建Line失败！"},
        {"MapObjects2.Symbol", 1, "创建Symbol失败！"}, {"MapObjects2.TextSymbol", 0, "创建Symbol失败！!"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // The count lets that many creations succeed first. With "MapObjects2.Point" and 1, the
        // base gets its point and the angle tool's own first point fails, giving the Point1
        // message.
        moLib::Factory::FailCreation(c.kind, c.madeBefore);
        const char* thrown = nullptr;
        try {
            CMoToolDegreeDistance tool;
        }
        catch (const char* text) {
            // Only the pointer is kept, so the thrown text must outlive the handler, as a string
            // literal does.
            thrown = text;
        }
        // Cleared before the assertion, which may leave the test, and before the next case sets
        // its own failure.
        moLib::Factory::ClearFailures();
        ASSERT_NE(thrown, nullptr) << c.message;
        EXPECT_STREQ(thrown, c.message);
        // The text is shown exactly once and is the same one that is thrown.
        EXPECT_EQ(boxes, std::vector<CString>{CString(c.message)});
    }
}

TEST(CommandGuardTest, AbandonsOnThrownTextsAndLetsOtherErrorsPass)
{
    EXPECT_TRUE(RunCommandGuarded([] {}));
    EXPECT_FALSE(RunCommandGuarded([] { throw "create Point error!"; }));
    EXPECT_FALSE(RunCommandGuarded([] { throw CString("unable to find /tmp/a.shp"); }));
    // Only thrown texts count as an abandoned command; a standard exception passes through to the
    // caller, so a programming error is not mistaken for one.
    EXPECT_THROW(RunCommandGuarded([] { throw std::logic_error("bug"); }), std::logic_error);
}

}  // namespace
