// The plug-in as the host sees it: loaded with dlopen, registered, map windows created
// through its creator inside an MDI main window; the frame's bars, panes and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <dlfcn.h>
#include <memory>
#include <vector>

#include "afx/core/CWinApp.h"
#include "afx/core/Constants.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CDocument.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/window/CMenu.h"
#include "basekit/project/CProject.h"
#include "frame/CMapFrame.h"
#include "legend/CLegendView.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"
#include "support/MapWindowFixture.h"
#include "view/CGeopane.h"

namespace {

// Without a successful Register, CreateView gives back null and no child window becomes active.
// Register(nullptr) fails and shows one box; the CreateView call before it shows none, or boxes
// would hold more than that one text.
TEST_F(MapWindowTest, CreateViewNeedsARegisteredTemplate)
{
    EXPECT_EQ(creator->GetViewType(), CString("Geopane"));
    EXPECT_EQ(creator->CreateView("地图"), nullptr);
    EXPECT_FALSE(creator->Register(nullptr));
    EXPECT_EQ(boxes, std::vector<CString>{CString("create template error!")});
    EXPECT_EQ(creator->CreateView("地图"), nullptr);
    // When no window was ever made the MDI area may not exist yet, so a null area counts as "no
    // window" and spares the MDIGetActive call.
    EXPECT_TRUE(mainFrame->MdiArea() == nullptr || mainFrame->MDIGetActive() == nullptr);
}

// Titles are not keys: the same text opens two separate frames, each with its own document, panes
// and place in the view count.
TEST_F(MapWindowTest, TwoWindowsWithOneTitleAreCountedTwiceAndTheLastIsActive)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    // m_nViews is static and may already have been raised by other tests in the process, so the
    // check is on the difference and not on a fixed number.
    const int before = CViewCreator::m_nViews;
    CMapFrame* first = Open("地图窗口");
    CMapFrame* second = Open("地图窗口");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(CViewCreator::m_nViews, before + 2);
    EXPECT_EQ(mainFrame->MDIGetActive(), second);
    // The title reaches the frame's caption and its document unchanged, with no number added to
    // tell the second window from the first.
    CString caption;
    second->GetWindowText(caption);
    EXPECT_EQ(caption, CString("地图窗口"));
    EXPECT_EQ(second->GetActiveDocument()->GetTitle(), CString("地图窗口"));
    // Panes linked both ways; the view is the active one.
    ASSERT_NE(second->GetGeopanePtr(), nullptr);
    ASSERT_NE(second->GetLegendViewPtr(), nullptr);
    EXPECT_EQ(second->GetGeopanePtr()->GetLegendViewPtr(), second->GetLegendViewPtr());
    EXPECT_EQ(second->GetLegendViewPtr()->m_pMapView, second->GetGeopanePtr());
    EXPECT_EQ(second->GetActiveView(), second->GetGeopanePtr());
    EXPECT_EQ(second->GetCurToolID(), 32608);
    EXPECT_TRUE(boxes.empty());
}

// The title given at creation decides which bars show. "Indoor" anywhere in it hides the five
// analysis bars, so "测试Indoor" matches and "indoor 1" does not. The standard and draw bars show in
// all three cases, and the zone bar in none.
TEST_F(MapWindowTest, IndoorInTheTitleHidesTheAnalysisBarsCaseSensitively)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    struct Case {
        const char* title;
        bool analysisShown;
    };
    for (const Case c : {Case{"Indoor 1", false}, Case{"indoor 1", true}, Case{"测试Indoor", false}}) {
        CMapFrame* frame = Open(c.title);
        ASSERT_NE(frame, nullptr) << c.title;
        EXPECT_TRUE(frame->m_wndStandardBar.IsVisible()) << c.title;
        EXPECT_TRUE(frame->m_wndDrawBar.IsVisible()) << c.title;
        // The casts to the common base give the braced list one element type, without which the
        // loop could not deduce what it runs over.
        for (CControlBar* bar :
             {static_cast<CControlBar*>(&frame->m_wndGISAnalyseBar), static_cast<CControlBar*>(&frame->m_wndScannerBar),
              static_cast<CControlBar*>(&frame->m_wndBaseCellBar), static_cast<CControlBar*>(&frame->m_wndCellCoverBar),
              static_cast<CControlBar*>(&frame->m_wndAutoCoverBar)})
            EXPECT_EQ(bar->IsVisible() != FALSE, c.analysisShown) << c.title;
        EXPECT_FALSE(frame->m_wndZoneBar.IsVisible()) << c.title;
    }
}

TEST_F(MapWindowTest, MissingMapControlRefusesTheWindowWithItsMessage)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    const int before = CViewCreator::m_nViews;
    // The template is registered, so the null result and the message below come from this setting
    // and not from a missing template.
    setMissing(1);
    EXPECT_EQ(creator->CreateView("地图"), nullptr);
    EXPECT_EQ(boxes, std::vector<CString>{CString("请注册Map组件!")});
    // A refused window must leave the count where it was; one that was counted and not taken back
    // would show here.
    EXPECT_EQ(CViewCreator::m_nViews, before);
}

TEST_F(MapWindowTest, BarsStandInTheirRowsWithTheirCombosAndStatusPanes)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    CMapFrame* frame = Open("bars");
    ASSERT_NE(frame, nullptr);
    // A new frame keeps its zone bar hidden, so it is shown first; otherwise band 7 would have no
    // row of its own to measure.
    frame->ShowZoneToolbar(TRUE);
    CBCGPReBar& rebar = frame->m_wndReBar;
    ASSERT_EQ(rebar.GetBandCount(), 8u);
    // Rows: standard + draw; scanner + GIS + cell analysis; auto cover + cell cover; zone.
    std::vector<int> tops;
    // Bands in one row share a top coordinate. Equal tops below therefore mean the same row, and a
    // greater top means a lower row.
    for (UINT i = 0; i < 8; ++i)
        tops.push_back(rebar.GetBandRect(i).top);
    EXPECT_EQ(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_EQ(tops[2], tops[3]);
    EXPECT_EQ(tops[3], tops[4]);
    EXPECT_LT(tops[4], tops[5]);
    EXPECT_EQ(tops[5], tops[6]);
    EXPECT_LT(tops[6], tops[7]);

    REBARBANDINFO info;
    // The mask names the fields GetBandInfo has to fill: RBBIM_SIZE stands for cx and
    // RBBIM_CHILDSIZE for cxMinChild. The other fields must not be read afterwards.
    info.fMask = RBBIM_SIZE | RBBIM_CHILDSIZE;
    ASSERT_TRUE(rebar.GetBandInfo(0, &info));
    CRect button;
    frame->m_wndStandardBar.GetItemRect(0, &button);
    // The standard band is three button widths short of its item count: 20 items of 24 pixels
    // would give 17 * 24 = 408. The draw band below counts all its items and adds 2 pixels, so 10
    // items of 24 give 242.
    EXPECT_EQ(static_cast<int>(info.cx), (frame->m_wndStandardBar.GetCount() - 3) * button.Width());
    EXPECT_EQ(static_cast<int>(info.cxMinChild), button.Width());
    ASSERT_TRUE(rebar.GetBandInfo(1, &info));
    frame->m_wndDrawBar.GetItemRect(0, &button);
    EXPECT_EQ(static_cast<int>(info.cx), frame->m_wndDrawBar.GetCount() * button.Width() + 2);

    ASSERT_NE(frame->GetZoneComboList(), nullptr);
    // The combo carries the ID of the toolbar item at index 3. Its notifications thus reach the
    // frame as WM_COMMAND under 32723, the way the zone test below sends them. The cell cover
    // combo is tied to item 1 of its bar by the same rule.
    EXPECT_EQ(frame->GetZoneComboList()->GetDlgCtrlID(), 32723);
    EXPECT_EQ(frame->m_wndZoneBar.GetItemID(3), 32723u);
    EXPECT_EQ(frame->GetCellCoverComboList().GetDlgCtrlID(), 33154);
    EXPECT_EQ(frame->m_wndCellCoverBar.GetItemID(1), 33154u);

    CBCGPStatusBar& status = frame->m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 2);
    UINT id = 0, style = 0;
    int width = 0;
    status.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(id, 3106u);
    EXPECT_EQ(width, 300);
    status.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, 3108u);
    EXPECT_EQ(width, 900);
    // The first argument is the pane's index, not its ID: 1 is the pane with ID 3108.
    frame->UpdateStatusBar(1, "图层: 小区");
    EXPECT_EQ(status.GetPaneText(1), CString("图层: 小区"));
}

// Both combo bar classes take an index from 0 to GetCount() - 1 and correct the size through the
// caller's variable, but each has limits of its own.
TEST_F(MapWindowTest, ComboBarsClampTheRequestedSizeAndRefuseBadIndexes)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    CMapFrame* frame = Open("combos");
    ASSERT_NE(frame, nullptr);
    CBCGComboBar& cellBar = frame->m_wndBaseCellBar;
    // This is passed by reference and holds the corrected size after the call: the width 200 comes
    // down to 170 and the height 16 goes up to 120.
    CSize size(200, 16);
    EXPECT_FALSE(cellBar.CreateComboBox(cellBar.GetCount(), 40000, size, WS_CHILD | CBS_DROPDOWN));
    EXPECT_FALSE(cellBar.CreateComboBox(-1, 40000, size, WS_CHILD | CBS_DROPDOWN));
    EXPECT_TRUE(cellBar.CreateComboBox(0, 40000, size, WS_CHILD | CBS_DROPDOWN));
    EXPECT_EQ(size, CSize(170, 120));
    // The second class takes one more argument and has other limits: the same 200 x 16 becomes 160
    // x 100.
    CComboBoxToolBar other;
    ASSERT_TRUE(other.CreateEx(frame) && other.LoadToolBar(2084));
    CSize second(200, 16);
    EXPECT_FALSE(other.CreateComboBox(other.GetCount(), 0, 40001, second, WS_CHILD | CBS_DROPDOWNLIST));
    EXPECT_TRUE(other.CreateComboBox(0, 0, 40001, second, WS_CHILD | CBS_DROPDOWNLIST));
    EXPECT_EQ(second, CSize(160, 100));
    // The bar object is a local while its window is a child of the frame. The window goes first,
    // so the frame does not keep a child whose object has left scope.
    other.DestroyWindow();
}

TEST_F(MapWindowTest, LegendColumnHidesAndComesBackAtItsRememberedWidths)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    CMapFrame* frame = Open("legend");
    ASSERT_NE(frame, nullptr);
    // The splitter is reached as the parent window of the map pane. The dynamic_cast gives null if
    // something else sits between them, and the assertion then stops the test before the pointer
    // is used.
    auto* splitter = dynamic_cast<CSplitterWnd*>(frame->GetGeopanePtr()->GetParent());
    ASSERT_NE(splitter, nullptr);
    // Both widths go into one pair so that a single comparison covers the legend and the map
    // column. The minimum is read because GetColumnInfo demands it and is then dropped.
    const auto widths = [&] {
        int left = 0, right = 0, minimum = 0;
        splitter->GetColumnInfo(0, left, minimum);
        splitter->GetColumnInfo(1, right, minimum);
        return std::pair{left, right};
    };
    // One command does both jobs: sent once it hides the legend column, sent again it brings the
    // column back.
    const auto legend = [&] { frame->SendMessage(WM_COMMAND, 32626, 0); };
    CRect client;
    frame->GetClientRect(&client);

    // A dragged width comes back after hide and show.
    splitter->SetColumnInfo(0, 150, 0);
    // SetColumnInfo records the wanted width and RecalcLayout applies it. The result is read back
    // into dragged, so the later check compares with what the layout made of 150.
    splitter->RecalcLayout();
    const auto dragged = widths();
    legend();
    EXPECT_EQ(widths().first, 0);
    legend();
    EXPECT_EQ(widths(), dragged);

    // A column dragged shut before hiding comes back at a third.
    splitter->SetColumnInfo(0, 0, 0);
    splitter->RecalcLayout();
    // This hides a column that is already at 0, so there is no useful width to remember. The next
    // command falls back to a third of the client width in whole pixels, for example 800 / 3 =
    // 266.
    legend();
    legend();
    EXPECT_EQ(widths().first, client.Width() / 3);
}

// PreTranslateMessage takes Enter for a rename when it comes from the zone combo's edit and the
// name is not empty. Each refusal below changes one of these two conditions.
TEST_F(MapWindowTest, EnterRenamesOnlyFromTheZoneCombosOwnEdit)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    CMapFrame* frame = Open("zones");
    ASSERT_NE(frame, nullptr);
    frame->ShowZoneToolbar(TRUE);
    CComboBox* zones = frame->GetZoneComboList();
    ASSERT_NE(zones, nullptr);
    zones->AddString("区域一");
    zones->SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the frame is told of the choice by hand: the control ID
    // in the low word, the notification in the high word. The new text is set after the selection,
    // which would otherwise overwrite it with the item's own text.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(32723, CBN_SELCHANGE), 0);
    zones->SetWindowText("新区域");

    HWND comboEdit = nullptr;
    // The edit has no accessor here, so it is found as the child widget that can take the focus.
    // If several could, the last one would be used.
    for (QWidget* child : zones->GetSafeHwnd()->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus)
            comboEdit = child;
    ASSERT_NE(comboEdit, nullptr);
    MSG enter;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    enter.hwnd = comboEdit;
    EXPECT_TRUE(frame->PreTranslateMessage(&enter));

    // Enter in any other window, the legend tree for one, goes on.
    enter.hwnd = frame->GetLegendViewPtr()->m_wndLegend.GetSafeHwnd();
    EXPECT_FALSE(frame->PreTranslateMessage(&enter));

    // An empty name renames nothing.
    zones->SetWindowText("");
    // The handle goes back to the combo's edit, so the empty name alone is the reason for the
    // refusal.
    enter.hwnd = comboEdit;
    EXPECT_FALSE(frame->PreTranslateMessage(&enter));
}

// A right click on the bars opens a menu whose items depend on the view's scene, and the chosen
// item changes the bars. The chooser hook answers in place of a user.
TEST_F(MapWindowTest, ToolBarMenuOffersBarsBySceneAndFlipsThem)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    CMapFrame* frame = Open("menu");
    ASSERT_NE(frame, nullptr);
    CRect rebar;
    frame->m_wndReBar.GetWindowRect(&rebar);
    CRect firstButton;
    frame->m_wndStandardBar.GetItemRect(0, &firstButton);
    CRect barRect;
    frame->m_wndStandardBar.GetWindowRect(&barRect);
    MSG click;
    click.message = WM_RBUTTONDOWN;
    // Item rectangles are relative to the bar while the message wants screen coordinates, so the
    // bar's origin is added: a bar at 10 with a first button from 0 to 24 gives x = 22.
    click.pt.x = barRect.left + firstButton.CenterPoint().x;
    click.pt.y = barRect.top + firstButton.CenterPoint().y;
    click.hwnd = frame->m_wndStandardBar.GetSafeHwnd();

    struct Offer {
        UINT id;
        bool checked;
    };
    std::vector<Offer> offered;
    UINT choice = 0;
    // The hook notes each item with its check mark and returns the ID to pick. It captures by
    // reference, so changing choice later alters the next pick without installing another hook.
    afx::testing::SetPopupMenuChooser([&](const CMenu& menu) {
        offered.clear();
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(static_cast<int>(i));
            offered.push_back({id, (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0});
        }
        return choice;
    });

    // The scanner bar starts hidden while the GIS bar shows. One command that flips each of them
    // leaves them opposite again, which setting both to one state would not. The item is still
    // expected checked, so its mark does not follow the scanner bar.
    frame->ShowControlBar(&frame->m_wndScannerBar, FALSE, FALSE);
    choice = 32691;
    ASSERT_TRUE(frame->PreTranslateMessage(&click));
    // Pending events run first, so the bars are checked after the chosen command has had its
    // effect.
    QApplication::processEvents();
    ASSERT_EQ(offered.size(), 4u);
    const UINT ids[] = {32690, 32691, 33160, 32707};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(offered[i].id, ids[i]);
        EXPECT_TRUE(offered[i].checked) << ids[i];
    }
    // The GIS bar and the scanner bar flip independently.
    EXPECT_FALSE(frame->m_wndGISAnalyseBar.IsVisible());
    EXPECT_TRUE(frame->m_wndScannerBar.IsVisible());

    choice = 32690;
    // In scene 1 the menu drops 32691 and 33160 and keeps the first and last items.
    frame->GetGeopanePtr()->SetScene(1);
    ASSERT_TRUE(frame->PreTranslateMessage(&click));
    QApplication::processEvents();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].id, 32690u);
    EXPECT_EQ(offered[1].id, 32707u);
    EXPECT_TRUE(frame->m_wndStandardBar.IsVisible());

    // A right click outside the bars is not the menu's.
    click.pt.y = rebar.bottom + 50;
    // The list is emptied so that it stays empty only if no menu was built. The click's handle
    // still names the standard bar, so the point alone makes the frame pass it on.
    offered.clear();
    EXPECT_FALSE(frame->PreTranslateMessage(&click));
    EXPECT_TRUE(offered.empty());
}

TEST_F(MapWindowTest, ArrowKeysOnTheMapAreTheViewsAndResizingModifiesTheProject)
{
    ASSERT_TRUE(creator->Register(hostApp.get()));
    CMapFrame* frame = Open("keys");
    ASSERT_NE(frame, nullptr);
    CWnd* map = frame->GetGeopanePtr()->GetMapWnd();
    ASSERT_NE(map, nullptr);
    MSG key;
    key.message = WM_KEYDOWN;
    key.hwnd = map->GetSafeHwnd();
    // A nonzero result means the frame has consumed the key. The letter sent below to the same
    // window is passed on, so the window alone does not decide.
    for (const int code : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END}) {
        key.wParam = static_cast<WPARAM>(code);
        EXPECT_TRUE(frame->PreTranslateMessage(&key)) << code;
    }
    key.wParam = 'A';
    EXPECT_FALSE(frame->PreTranslateMessage(&key));

    // Clearing the flag first ties the modified state to the size message that follows. It is
    // cleared again at the end because g_project is global and would carry the change out of this
    // test.
    g_project->SetModifiedFlag(FALSE);
    frame->SendMessage(WM_SIZE, 0, MAKELPARAM(500, 400));
    EXPECT_TRUE(g_project->IsModified());
    g_project->SetModifiedFlag(FALSE);
}

}  // namespace
