// Tool bars, the rebar, the status bar and popup menus inside a frame, on the
// example resource module (toolbar 9102, menu 9120, strings 9608/9626/9106).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "afx/controls/CComboBox.h"
#include "afx/core/CCmdUI.h"
#include "afx/core/IdleUpdate.h"
#include "afx/frames/CBCGPReBar.h"
#include "afx/frames/CBCGPStatusBar.h"
#include "afx/frames/CBCGPToolBar.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/window/CMenu.h"
#include "afx/window/Screenshot.h"

namespace {

// Ids in the order the frame's command handlers ran. It is global, so SetUp empties it before each
// test.
std::vector<UINT> g_commands;

class BarFrame : public CFrameWnd {
public:
    CBCGPToolBar m_first;
    CBCGPToolBar m_second;
    CBCGPReBar m_rebar;
    CBCGPStatusBar m_status;
    // OnUpdateLegend copies this to the button's check mark, so a change shows only after the next
    // idle update.
    BOOL m_legendChecked = FALSE;
    CMenu* m_lastInitPopup = nullptr;
    std::vector<UINT> m_initPopupIndexes;

    // The notifications of controls (code, id) that reached the frame.
    std::vector<std::pair<int, UINT>> m_controlNotices;

    void OnOpen() { g_commands.push_back(9622); }
    void OnLegend() { g_commands.push_back(9626); }
    void OnUpdateLegend(CCmdUI* ui) { ui->SetCheck(m_legendChecked); }
    afx_msg void OnInitMenuPopup(CMenu* menu, UINT index, BOOL)
    {
        m_lastInitPopup = menu;
        m_initPopupIndexes.push_back(index);
    }

protected:
    // Notes a control's notification before the base class routes it. In WM_COMMAND a nonzero
    // lParam is the control's window, with the notification code in the high word of wParam and
    // the id in the low word; menu choices carry a zero lParam and are not noted.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam)
            m_controlNotices.emplace_back(HIWORD(wParam), LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    // Builds the bars while the frame itself is being created. Any failure returns -1, which makes
    // the creation fail, so SetUp's assertion stops the test before it touches half-built bars.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_first.CreateEx(this) || !m_first.LoadToolBar(9102) || !m_second.CreateEx(this) ||
            !m_second.LoadToolBar(9102))
            return -1;
        // RBBS_BREAK starts a new row for a band, so the two bars lie in two rows; the rebar test
        // counts on that.
        if (!m_rebar.Create(this) || !m_rebar.AddBar(&m_first, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_BREAK) ||
            !m_rebar.AddBar(&m_second, "数据流", nullptr, RBBS_GRIPPERALWAYS | RBBS_BREAK))
            return -1;
        const UINT indicators[] = {9106, 9608};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 2))
            return -1;
        // Fixed widths give the status test its numbers: pane 0 covers 0 to 300, so pane 1 starts
        // at 300.
        m_status.SetPaneInfo(0, 9106, SBPS_NORMAL, 300);
        m_status.SetPaneInfo(1, 9608, SBPS_NORMAL, 200);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_INITMENUPOPUP()
ON_COMMAND(9622, &BarFrame::OnOpen)
ON_COMMAND(9626, &BarFrame::OnLegend)
ON_UPDATE_COMMAND_UI(9626, &BarFrame::OnUpdateLegend)
END_MESSAGE_MAP()

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_commands.clear();
        frame = new BarFrame;
        ASSERT_TRUE(frame->Create(nullptr, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        frame->ShowWindow(SW_SHOW);
        // Lets the events queued by showing the window run, so that the bars are laid out before a
        // test asks for positions.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // A chooser may hold references to a test's local variables, so it must not stay installed
        // after that test.
        afx::testing::SetPopupMenuChooser(nullptr);
        // No delete follows, because an MFC frame window deletes itself once its window is
        // destroyed.
        frame->DestroyWindow();
    }

    BarFrame* frame = nullptr;
};

TEST_F(BarsTest, ToolbarItemsComeFromTheResourceWithFixedGeometry)
{
    CBCGPToolBar& bar = frame->m_first;
    ASSERT_EQ(bar.GetCount(), 6);
    EXPECT_EQ(bar.GetItemID(0), 9622u);
    EXPECT_EQ(bar.GetButtonStyle(1) & TBBS_SEPARATOR, TBBS_SEPARATOR);
    EXPECT_EQ(bar.CommandToIndex(9626), 5);
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(2, &second);
    EXPECT_EQ(first.Width(), 24);
    EXPECT_EQ(first.Height(), 23);
    // Item 1, the separator, lies between these two buttons, so the gap of 8 is its width.
    EXPECT_EQ(second.left, first.right + 8);
    EXPECT_EQ(bar.GetButton(5)->m_strTip, CString("图例"));
    EXPECT_EQ(bar.GetButton(5)->m_strText, CString("显示/隐藏图例窗口"));

    // A separator made wide for a control pushes the later buttons along.
    bar.SetButtonInfo(2, 33154, TBBS_SEPARATOR, 160);
    CRect wide, after;
    bar.GetItemRect(2, &wide);
    bar.GetItemRect(3, &after);
    // The item at index 2 was a button until SetButtonInfo gave it a new id and the separator
    // style; for a separator the last argument is a width in pixels, not an image index.
    EXPECT_EQ(wide.Width(), 160);
    EXPECT_EQ(after.left, wide.right);
    EXPECT_EQ(bar.GetItemID(2), 33154u);
}

TEST_F(BarsTest, ButtonClicksReachTheFrameAndIdleUpdatesSetStates)
{
    CBCGPToolBar& bar = frame->m_first;
    CRect r;
    bar.GetItemRect(0, &r);
    QTest::mouseClick(bar.m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(r.CenterPoint().x, r.CenterPoint().y));
    // The command has arrived without any event processing, so a button click reaches the handler
    // directly, unlike a popup menu's choice, which is posted.
    EXPECT_EQ(g_commands, std::vector<UINT>{9622});

    frame->m_legendChecked = TRUE;
    // Stands in for the message loop's idle time: update handlers are asked for the state of each
    // button, and OnUpdateLegend answers with the TRUE set above.
    afx::RunIdleUpdates();
    EXPECT_TRUE(bar.GetButtonStyle(5) & TBBS_CHECKED);
    // 9608 has no handler anywhere: disabled, and a click does nothing.
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    // The click on 9622 is still recorded; without this the check below would fail for the wrong
    // reason.
    g_commands.clear();
    bar.PressButton(2);
    EXPECT_TRUE(g_commands.empty());
}

// A combo box on a bar held by the rebar tells the frame of the user's pick, as a bar's controls do.
TEST_F(BarsTest, AComboBoxOnABarTellsTheFrameOfThePick)
{
    CComboBox combo;
    // The combo's parent is the tool bar, which sits in the rebar, so its notifications have to be
    // passed up through the bars before the frame's OnCommand sees them.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 160, 100), &frame->m_second, 33154));
    combo.AddString("一");
    combo.AddString("二");
    auto* box = qobject_cast<QComboBox*>(combo.GetSafeHwnd());
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
    // emitted by hand to play the pick.
    emit box->activated(1);
    // The comparison covers the order too: the selection change comes first, then the end of the
    // selection, each exactly once.
    EXPECT_EQ(frame->m_controlNotices,
              (std::vector<std::pair<int, UINT>>{{CBN_SELCHANGE, 33154u}, {CBN_SELENDOK, 33154u}}));
}

TEST_F(BarsTest, AScreenshotShowsTheButtonStatesOfTheIdleUpdate)
{
    // Nothing has waited for input since the frame was shown, so no idle update has run yet.
    CBCGPToolBar& bar = frame->m_first;
    // Without this precondition the test would prove nothing, as the button could have been
    // disabled before the screenshot was taken.
    ASSERT_FALSE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    QTemporaryDir dir;
    const QString path = dir.filePath("frame.png");
    // Taking the screenshot has to run the idle update itself; the explicit call comes only after
    // the button's state has been checked.
    ASSERT_TRUE(afx::SaveWindowScreenshot(*frame, CString::FromQString(path)));
    // 9608 has no handler: disabled, as on a screen, and drawn so in the picture.
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    afx::RunIdleUpdates();
    CRect r;
    bar.GetItemRect(2, &r);
    const QRect button(r.left, r.top, r.Width(), r.Height());
    // Both images are brought to the same format because QImage's comparison also looks at the
    // format, not only at the pixels.
    const QImage seen = bar.m_hWnd->grab(button).toImage().convertToFormat(QImage::Format_RGB32);
    // The button's rectangle is in the bar's coordinates while the picture covers the whole
    // window, so its corner is mapped to the top-level window before cutting out the piece.
    const QRect inPicture(bar.m_hWnd->mapTo(bar.m_hWnd->window(), button.topLeft()), button.size());
    EXPECT_TRUE(QImage(path).copy(inPicture).convertToFormat(QImage::Format_RGB32) == seen)
        << "the picture shows button 9608 otherwise than the bar draws it";
}

TEST_F(BarsTest, RebarRowsFollowBreaksAndHiddenBarsTakeNoRoom)
{
    ASSERT_EQ(frame->m_rebar.GetBandCount(), 2u);
    const CRect top = frame->m_rebar.GetBandRect(0);
    const CRect next = frame->m_rebar.GetBandRect(1);
    EXPECT_GE(next.top, top.bottom);
    const int twoRows = frame->m_rebar.CalcFixedLayout(TRUE, TRUE).cy;

    // The last argument is MFC's delay flag; with FALSE the layout is redone at once, so the
    // checks need no event processing.
    frame->ShowControlBar(&frame->m_second, FALSE, FALSE);
    EXPECT_FALSE(frame->m_second.IsVisible());
    // The hidden bar keeps its band and its index 1; only the rectangle becomes empty.
    EXPECT_TRUE(frame->m_rebar.GetBandRect(1).IsRectEmpty());
    EXPECT_LT(frame->m_rebar.CalcFixedLayout(TRUE, TRUE).cy, twoRows);

    frame->ShowControlBar(&frame->m_second, TRUE, FALSE);
    EXPECT_EQ(frame->m_rebar.CalcFixedLayout(TRUE, TRUE).cy, twoRows);
}

TEST_F(BarsTest, StatusPanesStartWithTheirStringsAndKeepTheirWidths)
{
    CBCGPStatusBar& status = frame->m_status;
    EXPECT_EQ(status.GetPaneText(0), CString("经度:         纬度:"));
    EXPECT_TRUE(status.SetPaneText(1, "图层: 测试", TRUE));
    EXPECT_EQ(status.GetPaneText(1), CString("图层: 测试"));
    // There are two panes, so index 2 is out of range and is refused.
    EXPECT_FALSE(status.SetPaneText(2, "x"));
    CRect pane0, pane1;
    status.GetItemRect(0, &pane0);
    status.GetItemRect(1, &pane1);
    EXPECT_EQ(pane0.Width(), 300);
    EXPECT_EQ(pane1.left, 300);

    // The frame puts the status bar at the bottom and the rebar at the top.
    CRect client, statusRect, rebarRect;
    // GetWindowRect answers in screen coordinates, so both bars are converted to the frame's
    // client area before they are compared with its edges.
    frame->GetClientRect(&client);
    status.GetWindowRect(&statusRect);
    frame->ScreenToClient(&statusRect);
    frame->m_rebar.GetWindowRect(&rebarRect);
    frame->ScreenToClient(&rebarRect);
    EXPECT_EQ(statusRect.bottom, client.bottom);
    EXPECT_EQ(rebarRect.top, 0);
}

TEST_F(BarsTest, PopupMenusAreTrimmedByPositionAndCommandAndDeliverTheChoice)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(9120));
    CMenu* popup = menu.GetSubMenu(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 3u);
    EXPECT_EQ(popup->GetMenuItemID(1), 0xFFFFFFFFu);  // the nested popup
    popup->CheckMenuItem(9707, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(popup->GetMenuState(9707, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // Removing the nested popup at position 1 moves 9707 from position 2 to 1, which the next two
    // checks confirm.
    EXPECT_TRUE(popup->DeleteMenu(1, MF_BYPOSITION));
    EXPECT_EQ(popup->GetMenuItemCount(), 2u);
    EXPECT_EQ(popup->GetMenuItemID(1), 9707u);
    EXPECT_FALSE(popup->DeleteMenu(12345, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuState(9631, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    std::vector<UINT> offered;
    // Plays the user: TrackPopupMenu hands it the menu being shown and takes the returned id as
    // the choice. It also records the ids on offer, where a separator counts as 0.
    afx::testing::SetPopupMenuChooser([&](const CMenu& shown) {
        for (UINT i = 0; i < shown.GetMenuItemCount(); ++i)
            offered.push_back(shown.GetMenuItemID(static_cast<int>(i)));
        return 9622u;
    });
    EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, frame));
    // Comparing pointers works because GetSubMenu answers the same object for the same popup, and
    // the frame was handed that object.
    EXPECT_EQ(frame->m_lastInitPopup, menu.GetSubMenu(0));
    EXPECT_EQ(offered, (std::vector<UINT>{9622, 0, 9626, 9631}));
    EXPECT_TRUE(g_commands.empty());  // the command is posted, as the system does
    QApplication::processEvents();
    EXPECT_EQ(g_commands, std::vector<UINT>{9622});
}

TEST_F(BarsTest, ReturnCmdAnswersTheChoiceAndSubmenusArePreparedToo)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(9120));
    afx::testing::SetPopupMenuChooser([](const CMenu&) { return 9691u; });
    frame->m_initPopupIndexes.clear();
    // With TPM_RETURNCMD the chosen id is the return value and no command is sent to the frame.
    EXPECT_EQ(menu.GetSubMenu(1)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame), 9691);
    // The popup itself is announced with index 0, then the nested one with its position in the
    // parent, 1.
    EXPECT_EQ(frame->m_initPopupIndexes, (std::vector<UINT>{0, 1}));
    // Gives a wrongly posted command the chance to arrive; otherwise the list would be empty in
    // any case.
    QApplication::processEvents();
    EXPECT_TRUE(g_commands.empty());
}

}  // namespace
