// The legend's check boxes, context menus and commands, driven as a user drives them.

#include "../../support/TreeClicks.h"
#include "afx/dialogs/CColorDialog.h"
#include "afx/dialogs/CDialog.h"
#include "afx/window/CMenu.h"
#include "basekit/SystemState.h"
#include "legend/LegendCommandIds.h"
#include "support/LegendTestSupport.h"

#include <QTest>

namespace {

// Clicks the legend's items and sends its commands, then checks that the legend, the map's layers
// and the stored settings tell the same story. AddIELayer supplies a group to work on, classed by
// these four breaks. MenuOf right-clicks an item, lists the menu that opens and can answer it with
// a command, while Command sends one directly and relies on the item selected before. Hooks for
// menus, message boxes, colours and dialogs replace the user's answers and have to be installed
// before the action that needs them. The system state is a global that some tests set to 3 for
// replay.
const std::vector<const char*> kRscp = {"-100", "-90", "-70", "-50"};

// The state of every command item of a popup, submenus included: "id" or "id:grey".
void ListItems(const CMenu& menu, std::vector<std::string>& items)
{
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        const UINT id = menu.GetMenuItemID(static_cast<int>(i));
        // GetMenuItemID gives -1, here as an unsigned value, for an entry that opens a submenu.
        // Its items are listed in its place, so the result is flat and in display order.
        if (id == 0xFFFFFFFF) {
            ListItems(*menu.GetSubMenu(static_cast<int>(i)), items);
            continue;
        }
        // An id of 0 marks a separator, which is not a command.
        if (id == 0)
            continue;
        std::string item = std::to_string(id);
        if (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED)
            item += ":grey";
        items.push_back(item);
    }
}

}  // namespace

class LegendCommandsTest : public LegendTest {
protected:
    void TearDown() override
    {
        // The cursor position and the system state outlive a test. Left at 3, the state would make
        // the next test's delete and offset commands be refused.
        afx::testing::SetCursorPosition(std::nullopt);
        g_eSysState = 0;
        LegendTest::TearDown();
    }

    CString AddIELayer(const char* stream = "UE1")
    {
        const CString name = StreamLayerName("PCCPCH_RSCP", MapLayerIE, stream);
        // A fatal ASSERT needs a function returning void, so a failure is recorded here and the
        // name is returned all the same.
        EXPECT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", kRscp), nullptr);
        Legend().UpdateLayer(name);
        QApplication::processEvents();
        return name;
    }

    // The items of the menu a right click on the item opens (empty when none opens); the menu
    // answers command (0: none).
    std::vector<std::string> MenuOf(HTREEITEM item, UINT command = 0)
    {
        std::vector<std::string> items;
        afx::testing::SetPopupMenuChooser([&](const CMenu& menu) {
            ListItems(menu, items);
            return command;
        });
        tree_clicks::ClickAt(Legend(), tree_clicks::LabelPoint(Legend(), item), Qt::RightButton);
        // Whatever the click has queued runs while the chooser is still installed. The chooser
        // holds references to locals, so it must be gone before the return.
        QApplication::processEvents();
        afx::testing::SetPopupMenuChooser(nullptr);
        return items;
    }

    void Command(UINT id)
    {
        Legend().SendMessage(WM_COMMAND, id, 0);
        QApplication::processEvents();
    }

    CMapLayerSetting* Setting(const CString& name) { return g_project->GetMapLayerSettingByName(name); }
};

TEST_F(LegendCommandsTest, TheCheckBoxHidesAndShowsTheLayerAtOnce)
{
    const CString name = AddIELayer();
    HTREEITEM root = Legend().FindLayerItem(name);
    ASSERT_TRUE(Legend().GetCheck(root));
    // The click has to hit the state icon, since one on the label leaves the check as it is.
    tree_clicks::ClickAt(Legend(), tree_clicks::StateIconPoint(Legend(), root));
    // Done on this thread before the click returns: the setting, the map layer and the box agree.
    EXPECT_FALSE(Setting(name)->GetLayerVisibility());
    EXPECT_FALSE(Manager().GetMapLayer(name).GetVisible());
    EXPECT_FALSE(Legend().GetCheck(root));

    tree_clicks::ClickAt(Legend(), tree_clicks::StateIconPoint(Legend(), root));
    EXPECT_TRUE(Setting(name)->GetLayerVisibility());
    EXPECT_TRUE(Manager().GetMapLayer(name).GetVisible());

    // The label and the keyboard change nothing.
    tree_clicks::ClickAt(Legend(), tree_clicks::LabelPoint(Legend(), root));
    // Space would toggle a checkable item in a plain Qt tree; here it must not.
    QTest::keyClick(Legend().GetWidget(), Qt::Key_Space);
    EXPECT_TRUE(Legend().GetCheck(root));
    EXPECT_TRUE(Setting(name)->GetLayerVisibility());
}

TEST_F(LegendCommandsTest, MenusFollowTheItemAndTheLayer)
{
    const CString name = AddIELayer();
    HTREEITEM root = Legend().FindLayerItem(name);
    // The ids are compared in menu order, and an entry without ":grey" is enabled.
    EXPECT_EQ(MenuOf(root), (std::vector<std::string>{"32638", "32709", "32702", "32632", "32661", "32633", "32634",
                                                      "32635", "32636"}));
    // Hidden: no offset.
    Legend().SetLayerCheck(name, FALSE);
    const std::vector<std::string> hidden = MenuOf(root);
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "32709:grey"), hidden.end());

    // A class item of a known IE offers its edit.
    EXPECT_EQ(MenuOf(Legend().GetChildItem(root)), (std::vector<std::string>{"32637", "32635", "32636"}));

    const CString trace = StreamLayerName("", MapLayerLogTrace);
    ASSERT_NE(AddStyledLayer(trace, MapLayerLogTrace, RENDER_BY_COLOR, ""), nullptr);
    Legend().UpdateLayer(trace);
    // A trace layer's menu is the shorter one: the offset entry 32709 and the entries 32632,
    // 32661, 32633 and 32634 are absent.
    EXPECT_EQ(MenuOf(Legend().FindLayerItem(trace)), (std::vector<std::string>{"32638", "32702", "32635", "32636"}));
}

TEST_F(LegendCommandsTest, DeleteAsksFirstAndRefusesDuringReplay)
{
    const CString name = AddIELayer();
    std::vector<CString> questions;
    int answer = IDNO;
    // The answer is captured by reference, so changing it between the steps changes what the same
    // hook replies.
    afx::testing::SetMessageBoxHook([&](const afx::testing::MessageBoxRecord& box) {
        questions.push_back(box.text);
        return answer;
    });
    MenuOf(Legend().FindLayerItem(name), kCmdDeleteLayer);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].Find(name.GetString()), -1);
    EXPECT_TRUE(Manager().IsLayerInMap(name));
    EXPECT_NE(Legend().FindLayerItem(name), nullptr);

    // During replay the user gets a notice in place of the question, and the layer stays.
    g_eSysState = 3;
    MenuOf(Legend().FindLayerItem(name), kCmdDeleteLayer);
    EXPECT_EQ(questions.back(), "系统正在回放，不能删除图层!");
    EXPECT_TRUE(Manager().IsLayerInMap(name));

    g_eSysState = 0;
    answer = IDYES;
    // After Yes the layer has to leave three places together: the map, the legend and the
    // project's settings.
    MenuOf(Legend().FindLayerItem(name), kCmdDeleteLayer);
    EXPECT_FALSE(Manager().IsLayerInMap(name));
    EXPECT_EQ(Legend().FindLayerItem(name), nullptr);
    EXPECT_EQ(Setting(name), nullptr);
}

TEST_F(LegendCommandsTest, CommandsOnAGroupWhoseLayerWentDoNothing)
{
    const CString name = AddIELayer();
    Legend().SelectItem(Legend().FindLayerItem(name));
    // The layer leaves the map and the manager, its group and setting stay for a moment.
    const CMapLayerSetting kept = *Setting(name);
    ASSERT_TRUE(Manager().RemoveLayer(name, FALSE));
    g_project->AddMapLayerSetting(kept);
    boxes.clear();
    // A command that opened a dialog would fail here, and one that showed a message would fail the
    // check on boxes below.
    afx::testing::SetModalDriver([](CDialog&) { ADD_FAILURE() << "no dialog for a gone layer"; });
    for (const UINT id : {kCmdZoomToLayer, kCmdOffsetLayer, kCmdDeleteLayer, kCmdRangeSetting, kCmdRenderByColor,
                          kCmdRenderBySize, kCmdModifyLegend})
        Command(id);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Setting(name)->GetRenderType(), RENDER_BY_COLOR);
}

TEST_F(LegendCommandsTest, RenderBySizeRebuildsTheGroupFromTheSizeField)
{
    const CString name = AddIELayer();
    // Rendering by size needs its own field; the layer was set up with a colour field.
    Setting(name)->SetSizeRenderName("PCCPCHRSCP");
    Legend().SelectItem(Legend().FindLayerItem(name));
    Command(kCmdRenderBySize);
    EXPECT_EQ(Setting(name)->GetRenderType(), RENDER_BY_SIZE);
    EXPECT_TRUE(Setting(name)->GetModifyFlag());
    const std::vector<std::string> texts = GroupTexts(name);
    // Four breaks make five classes, and the group's own line comes first: 1 + 5 = 6 texts. Index
    // 1 is therefore the lowest class, and one point making up 25% means four points in total.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[1], "-120.00<=X<-95.00(1,25.00%)");
}

TEST_F(LegendCommandsTest, OffsetDialogStoresWholeMetresAndRefusesBadInput)
{
    const CString name = AddIELayer();
    Legend().SelectItem(Legend().FindLayerItem(name));
    const auto typeOffsets = [](const char* x, const char* y, int button) {
        // The values are captured by copy because the driver runs later, when Command opens the
        // dialog and this call has long returned.
        afx::testing::SetModalDriver([=](CDialog& dialog) {
            afx::testing::TypeText(dialog.GetDlgItem(3155), x);
            afx::testing::TypeText(dialog.GetDlgItem(3157), y);
            afx::testing::PressButton(dialog, button);
        });
    };
    // Out of range: both messages, the dialog stays open and nothing is stored.
    typeOffsets("10000001", "0", IDOK);
    Command(kCmdOffsetLayer);
    EXPECT_EQ(boxes, (std::vector<CString>{"请输入介于-10000000 至 10000000之间的数!", "请输入有效数字!"}));
    EXPECT_EQ(Setting(name)->GetOffsetX(), 0.0);

    // Letters are taken back as they are typed.
    typeOffsets("1a00", "-5x0", IDOK);
    Command(kCmdOffsetLayer);
    EXPECT_EQ(Setting(name)->GetOffsetX(), 100.0);
    EXPECT_EQ(Setting(name)->GetOffsetY(), -50.0);

    typeOffsets("7", "7", IDCANCEL);
    Command(kCmdOffsetLayer);
    EXPECT_EQ(Setting(name)->GetOffsetX(), 100.0);

    boxes.clear();
    // In replay the command stops at the message, so the driver left from the Cancel step has no
    // dialog to fill.
    g_eSysState = 3;
    Command(kCmdOffsetLayer);
    EXPECT_EQ(boxes, (std::vector<CString>{"系统正在回放，不能偏移图层!"}));
}

TEST_F(LegendCommandsTest, EditingAClassColourWritesBothParameterSets)
{
    const CString name = AddIELayer();
    // The first child is class 0 and its next sibling class 1, the index used for the lookup in
    // the project's parameters below.
    HTREEITEM second = Legend().GetNextSiblingItem(Legend().GetChildItem(Legend().FindLayerItem(name)));
    Legend().SelectItem(second);
    afx::testing::SetColorDialogChooser([](COLORREF) { return std::optional<COLORREF>(RGB(1, 2, 3)); });
    Command(kCmdModifyLegend);
    afx::testing::SetColorDialogChooser(nullptr);
    // The colour must reach the project's parameters as well as the layer's own setting, from
    // which the legend draws the item. With one of them missed, the two would show different
    // colours for the same class.
    EXPECT_EQ(g_project->GetParameters()->GetSegmentColorByMapName("PCCPCHRSCP", 1), RGB(1, 2, 3));
    EXPECT_EQ(Legend().GetItemColor(second, Setting(name)), RGB(1, 2, 3));
    EXPECT_TRUE(Setting(name)->GetModifyFlag());
}
