// Message maps, command routing, reflection, update handlers, timers and
// PreTranslateMessage as the window core delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "afx/core/CCmdUI.h"
#include "afx/core/Constants.h"
#include "afx/core/IdleUpdate.h"
#include "afx/window/CWnd.h"
#include "afx/window/Keyboard.h"

namespace {

// Runs small window classes through the window core and checks which handlers ran, and in what
// order, by the lines they append to this log. DerivedWnd stands on BaseWnd, so a command may be
// found in the class or in its base, and the fixture creates a fresh DerivedWnd for each test.
// Commands enter through OnCmdMsg, messages through SendMessage and PostMessage, and keys, resizes
// and closes through Qt. The log is shared by all the windows, so it is cleared before a step
// whose lines are to be compared exactly. Idle clients and the self-destroying window report
// through variables of their tests instead.
std::vector<std::string> g_log;

class BaseWnd : public CWnd {
public:
    void OnBaseOnly() { g_log.push_back("base:only"); }
    void OnShared() { g_log.push_back("base:shared"); }
    // One handler serves the whole range 200 to 210, so it is given the id that was sent.
    void OnRange(UINT id) { g_log.push_back("base:range:" + std::to_string(id)); }
    BOOL OnDeclined(UINT)
    {
        g_log.push_back("base:declined");
        return FALSE;
    }
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        g_log.push_back("size:" + std::to_string(cx) + "x" + std::to_string(cy));
    }
    DECLARE_MESSAGE_MAP()
};

// The second name is the class whose map is searched when this one has no match.
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
ON_COMMAND(100, &BaseWnd::OnBaseOnly)
ON_COMMAND(101, &BaseWnd::OnShared)
ON_COMMAND_RANGE(200, 210, &BaseWnd::OnRange)
ON_WM_SIZE()
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    // Hides the base method and does not override it, as neither is virtual. Which of the two runs
    // for 101 is settled by the order in which the maps are searched.
    void OnShared() { g_log.push_back("derived:shared"); }
    // FALSE from an ON_COMMAND_EX handler means not handled, and the search goes on to the next
    // entry that matches.
    BOOL OnDeclining(UINT)
    {
        g_log.push_back("derived:declines");
        return FALSE;
    }
    // Belongs to DerivedWnd in spite of its log text. It is the second entry for 300, reached
    // after OnDeclining has declined.
    void OnBaseDeclined() { g_log.push_back("base:takes-over"); }
    void OnUpdateShared(CCmdUI* ui)
    {
        ui->Enable(m_enabled);
        ui->SetCheck(m_checked);
    }
    // Leaves the enable state undecided, so DoUpdate has to settle it from whether a command
    // handler exists.
    void OnUpdateCheckOnly(CCmdUI* ui) { ui->SetCheck(1); }
    void OnTimer(UINT_PTR id) { g_log.push_back("timer:" + std::to_string(id)); }
    // The result is there to be seen coming back out of SendMessage.
    LRESULT OnUserMessage(WPARAM w, LPARAM l)
    {
        g_log.push_back("user:" + std::to_string(w) + ":" + std::to_string(l));
        return 42;
    }
    void OnEditChange() { g_log.push_back("parent:en_change"); }
    void OnClickChild() { g_log.push_back("parent:clicked"); }
    // TRUE swallows the message before it is dispatched; other keys go on their normal way.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
            g_log.push_back("pretranslate:escape");
            return TRUE;
        }
        return FALSE;
    }

    BOOL m_enabled = TRUE;
    int m_checked = 0;
    DECLARE_MESSAGE_MAP()
};

// Entries are tried from the top. The ON_COMMAND_EX for 300 must stand above the ON_COMMAND for
// 300, since a plain command handler ends the search and the declining one would not be reached.
// 205 has just an update handler here and finds its command handler in the range of BaseWnd; 400
// has no command handler at all.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
ON_COMMAND(101, &DerivedWnd::OnShared)
ON_UPDATE_COMMAND_UI(101, &DerivedWnd::OnUpdateShared)
ON_UPDATE_COMMAND_UI(205, &DerivedWnd::OnUpdateCheckOnly)
ON_UPDATE_COMMAND_UI(400, &DerivedWnd::OnUpdateCheckOnly)
ON_COMMAND_EX(300, &DerivedWnd::OnDeclining)
ON_COMMAND(300, &DerivedWnd::OnBaseDeclined)
ON_WM_TIMER()
ON_MESSAGE(WM_USER + 100, &DerivedWnd::OnUserMessage)
ON_EN_CHANGE(7, &DerivedWnd::OnEditChange)
ON_BN_CLICKED(8, &DerivedWnd::OnClickChild)
END_MESSAGE_MAP()

// A child that takes its own click notifications first.
class SelfClickingChild : public CWnd {
public:
    void OnReflectedClick() { g_log.push_back("child:reflected"); }
    DECLARE_MESSAGE_MAP()
};

// A reflected handler without a result counts as having taken the notification, so the parent's
// ON_BN_CLICKED for the same control does not run.
BEGIN_MESSAGE_MAP(SelfClickingChild, CWnd)
ON_CONTROL_REFLECT(BN_CLICKED, &SelfClickingChild::OnReflectedClick)
END_MESSAGE_MAP()

// A window that goes on Esc once its default handling ran, and deletes itself when it is gone.
class SelfDestroyingWnd : public CWnd {
public:
    explicit SelfDestroyingWnd(bool& gone) : m_gone(gone) {}
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        // Comes last because DestroyWindow leads to PostNcDestroy, which deletes this object; no
        // member may be touched after it.
        if (nChar == VK_ESCAPE)
            DestroyWindow();
    }
    // Deleting itself means the object must come from new and nobody else may delete it. The flag
    // is set first, while the member can still be reached.
    void PostNcDestroy() override
    {
        m_gone = true;
        delete this;
    }

private:
    // Refers to a variable of the test, which can still be read when the window object no longer
    // exists.
    bool& m_gone;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfDestroyingWnd, CWnd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class RecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        // The base call stays in: in MFC, CCmdUI notes there that an enable state was set, and
        // DoUpdate reads that note afterwards.
        CCmdUI::Enable(on);
        enabled = on;
    }
    void SetCheck(int check) override { checked = check; }
    // -1 tells a call that never came from one that passed FALSE or 0.
    BOOL enabled = -1;
    int checked = -1;
};

class MessageRoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log is global and may still hold lines of the test before.
        g_log.clear();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "frame", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
        // Creating the window can itself send messages, such as a size, and tests start from an
        // empty log.
        g_log.clear();
    }
    // Key overrides are not part of the window and would reach into the next test.
    void TearDown() override { afx::testing::ClearKeyStates(); }

    DerivedWnd wnd;
};

TEST_F(MessageRoutingTest, CommandsSearchTheClassBeforeItsBasesAndDeclinedExHandlersFallThrough)
{
    struct Case {
        UINT id;
        std::vector<std::string> expected;
    };
    // For 205 the derived map has an update entry but no command entry, so the search goes on to
    // the base and its range 200 to 210. For 300 both derived entries run, in map order.
    const std::vector<Case> cases = {
        {100, {"base:only"}},
        {101, {"derived:shared"}},
        {205, {"base:range:205"}},
        {300, {"derived:declines", "base:takes-over"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        EXPECT_TRUE(wnd.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr)) << c.id;
        EXPECT_EQ(g_log, c.expected) << c.id;
    }
    g_log.clear();
    EXPECT_FALSE(wnd.OnCmdMsg(999, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(g_log.empty());
}

TEST_F(MessageRoutingTest, HandlerQueryRunsNothing)
{
    AFX_CMDHANDLERINFO info;
    // Passing an info structure turns the command into a question: the handler is looked up and
    // its target filled in, but it is not called. The target is the window object even though the
    // handler belongs to its base class.
    EXPECT_TRUE(wnd.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(MessageRoutingTest, UpdateHandlersSetStateAndItemsWithoutHandlersAreDisabled)
{
    RecordingCmdUI handled;
    handled.m_nID = 101;
    wnd.m_enabled = FALSE;
    wnd.m_checked = 1;
    handled.DoUpdate(&wnd, TRUE);
    EXPECT_EQ(handled.enabled, FALSE);
    EXPECT_EQ(handled.checked, 1);

    RecordingCmdUI commandOnly;
    commandOnly.m_nID = 100;
    commandOnly.DoUpdate(&wnd, TRUE);
    // There is no update handler for 100, but a command handler exists, and that is enough to
    // enable the item.
    EXPECT_EQ(commandOnly.enabled, TRUE);

    RecordingCmdUI orphan;
    orphan.m_nID = 999;
    orphan.DoUpdate(&wnd, TRUE);
    EXPECT_EQ(orphan.enabled, FALSE);
}

TEST_F(MessageRoutingTest, AnEnableStateNoUpdateHandlerSetFollowsTheCommandHandler)
{
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL enabled;  // -1: left alone
        int checked;  // -1: left alone
    };
    const std::vector<Case> cases = {
        {205, TRUE, TRUE, 1},  // check mark only, a range command handler in the base class
        {400, TRUE, FALSE, 1},  // check mark only, no command handler
        {400, FALSE, -1, 1},  // nothing decided and nothing to disable
        {999, FALSE, -1, -1},
    };
    for (const Case& c : cases) {
        // A new object for each case, so both fields start again at -1.
        RecordingCmdUI state;
        state.m_nID = c.id;
        state.DoUpdate(&wnd, c.disableIfNoHandler);
        EXPECT_EQ(state.enabled, c.enabled) << c.id << " " << c.disableIfNoHandler;
        EXPECT_EQ(state.checked, c.checked) << c.id << " " << c.disableIfNoHandler;
    }
    EXPECT_TRUE(g_log.empty()) << "looking for a command handler runs none";
}

TEST_F(MessageRoutingTest, IdleClientsRunWhenTheEventLoopWaits)
{
    struct Client : afx::IdleClient {
        void OnIdleUpdate() override { ++runs; }
        int runs = 0;
    } client;
    // Constructing the client is enough to have it updated. The loop has nothing to do until the
    // timer ends it after 20 ms, and the idle updates run while it waits; how often is not fixed.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GT(client.runs, 0);
}

// In a round every client updates once, in the order they came; one that goes during the round
// is skipped, one that comes waits for the next round, and the order outlives many goings.
TEST_F(MessageRoutingTest, IdleClientsUpdateInTheirOrderAndMayComeAndGoDuringARound)
{
    struct Client : afx::IdleClient {
        explicit Client(std::function<void()> update) : update(std::move(update)) {}
        void OnIdleUpdate() override { update(); }
        // Kept as a replaceable member, because the functions of b and e need the list that
        // already holds their clients.
        std::function<void()> update;
    };
    std::string log;
    std::vector<std::unique_ptr<Client>> clients;
    for (char name = 'a'; name <= 'f'; ++name)
        clients.push_back(std::make_unique<Client>([&log, name] { log += name; }));
    // b makes g and takes c away; e takes itself away.
    clients[1]->update = [&] {
        log += 'b';
        // True in the first round alone, since c is gone afterwards; without it b would add
        // another g every round.
        if (clients[2]) {
            // The list may reallocate here while b is running. That moves the pointers but not the
            // clients, so b's function stays where it is.
            clients.push_back(std::make_unique<Client>([&log] { log += 'g'; }));
            clients[2].reset();
        }
    };
    clients[4]->update = [&] {
        log += 'e';
        // Destroys the client together with the function now running, so it has to be the last
        // statement.
        clients[4].reset();
    };
    // a and b run, c is skipped as already gone, then d, e and f follow, and g has to wait. The
    // second round has lost e and gained g at the end.
    afx::RunIdleUpdates();
    EXPECT_EQ(log, "abdef");
    log.clear();
    afx::RunIdleUpdates();
    EXPECT_EQ(log, "abdfg");
    // Most go (the list is compacted on the way); those left keep their order.
    clients.resize(2);
    for (int i = 0; i < 10; ++i)
        clients.push_back(std::make_unique<Client>([&log, i] { log += static_cast<char>('0' + i); }));
    // Indexes 2, 4, 6, 8 and 10 hold the digits 0, 2, 4, 6 and 8, so the odd digits stay. Index 2
    // must be among those that go: b still looks at it and would otherwise take that client away
    // and add a g.
    for (std::size_t i = 2; i < clients.size(); i += 2)
        clients[i].reset();
    log.clear();
    afx::RunIdleUpdates();
    EXPECT_EQ(log, "ab13579");
}

TEST_F(MessageRoutingTest, SentMessagesRunAtOncePostedOnesLater)
{
    EXPECT_EQ(wnd.SendMessage(WM_USER + 100, 1, 2), 42);
    EXPECT_EQ(g_log, std::vector<std::string>{"user:1:2"});
    g_log.clear();
    EXPECT_TRUE(wnd.PostMessage(WM_USER + 100, 3, 4));
    EXPECT_TRUE(g_log.empty());
    // The posted message waits in the queue until events are processed, so the log is still empty
    // just before.
    QCoreApplication::processEvents();
    EXPECT_EQ(g_log, std::vector<std::string>{"user:3:4"});
}

TEST_F(MessageRoutingTest, QtResizeArrivesAsSizeMessage)
{
    wnd.MoveWindow(0, 0, 150, 80);
    ASSERT_FALSE(g_log.empty());
    // The last entry is compared because one move may report more than one size.
    EXPECT_EQ(g_log.back(), "size:150x80");
}

TEST_F(MessageRoutingTest, TimerTicksUntilKilled)
{
    EXPECT_EQ(wnd.SetTimer(1, 5), 1u);
    QElapsedTimer clock;
    clock.start();
    // Stops at the first tick and allows up to two seconds, so a slow machine does not fail the
    // test.
    while (g_log.empty() && clock.elapsed() < 2000)
        QTest::qWait(5);
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log.front(), "timer:1");
    EXPECT_TRUE(wnd.KillTimer(1));
    // Gives a tick that was already under way time to arrive before the log is cleared. The 30 ms
    // after that would hold about six ticks of a live 5 ms timer.
    QTest::qWait(10);
    g_log.clear();
    QTest::qWait(30);
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(wnd.KillTimer(1));
}

TEST_F(MessageRoutingTest, ControlNotificationsReachTheParentUnlessTheControlTakesThem)
{
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &wnd, 7));
    // Sent by hand in the form a control uses: id in the low word, notification code in the high
    // word, and the control's handle in the second parameter. A plain CWnd has no reflected
    // handler, so the parent gets it.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), reinterpret_cast<LPARAM>(plain.m_hWnd));
    EXPECT_EQ(g_log, std::vector<std::string>{"parent:en_change"});

    SelfClickingChild child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &wnd, 8));
    g_log.clear();
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(g_log, std::vector<std::string>{"child:reflected"});
}

TEST_F(MessageRoutingTest, DialogItemsAreFoundByIdAndShareTheWidgetState)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "甲乙", WS_CHILD, RECT{1, 2, 11, 22}, &wnd, 55));
    CWnd* item = wnd.GetDlgItem(55);
    // The very object that created the widget comes back, not a temporary one made for its handle.
    ASSERT_EQ(item, &child);
    CString text;
    item->GetWindowText(text);
    EXPECT_EQ(text, CString("甲乙"));
    CRect r;
    child.GetClientRect(&r);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_TRUE(wnd.IsChild(&child));
    EXPECT_FALSE(child.IsChild(&wnd));
    EXPECT_EQ(wnd.GetDlgItem(56), nullptr);
}

TEST_F(MessageRoutingTest, PreTranslateMessageSeesKeysOfChildrenFirstAndCanSwallowThem)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &wnd, 9));
    wnd.ShowWindow(SW_SHOW);
    g_log.clear();
    // The key goes to the child's widget, yet the parent's PreTranslateMessage sees it. A click is
    // a press and a release, but just the press is logged, as the handler looks for WM_KEYDOWN.
    QTest::keyClick(child.m_hWnd, Qt::Key_Escape);
    EXPECT_EQ(g_log, std::vector<std::string>{"pretranslate:escape"});
}

TEST_F(MessageRoutingTest, KeyStateOverridesAnswerLikeHeldKeys)
{
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    afx::testing::SetKeyState(VK_CONTROL, true);
    // A held key sets the high bit of the result, which makes it negative.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    afx::testing::ClearKeyStates();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(MessageRoutingTest, DestroyWindowLeavesNoDanglingHandle)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, RECT{0, 0, 5, 5}, &wnd, 3));
    // Saved first, because the parent's DestroyWindow sets the child's handle to null as well.
    HWND childHandle = child.m_hWnd;
    EXPECT_TRUE(QApplication::allWidgets().contains(childHandle));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_FALSE(QApplication::allWidgets().contains(childHandle));
}

TEST_F(MessageRoutingTest, DestroyingATemporaryWindowDestroysItsWidgetAndItself)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, RECT{0, 0, 5, 5}, &wnd, 7));
    const QPointer<QWidget> widget = child.Detach();  // the widget stays, without a window object
    // The widget no longer belongs to a window object, so the lookup makes a temporary one for it.
    CWnd* temporary = wnd.GetDlgItem(7);
    ASSERT_NE(temporary, nullptr);
    EXPECT_NE(temporary, &child);
    EXPECT_TRUE(temporary->DestroyWindow());  // the leak check of the sanitizer build sees the object go
    EXPECT_TRUE(widget.isNull());
}

// A close from Qt (the close box, Esc in a popup, close()) destroys only a stand-alone window of
// ours. A popup menu, or a window made elsewhere, seen through a temporary object (as the window
// under the cursor is) closes as Qt closes it and stays whole.
TEST_F(MessageRoutingTest, AQtCloseDestroysOnlyOurOwnStandAloneWindows)
{
    wnd.m_hWnd->show();
    const QPointer<QWidget> ours = wnd.m_hWnd;
    ours->close();
    // Carries out deletions that were put off with deleteLater, since no event loop runs here to
    // do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_TRUE(ours.isNull());

    auto* menu = new QMenu;
    const QPointer<QMenu> popup = menu;
    menu->addAction(QStringLiteral("A"));
    menu->addMenu(QStringLiteral("B"))->addAction(QStringLiteral("C"));
    auto* elsewhere = new QWidget;
    const QPointer<QWidget> other = elsewhere;
    elsewhere->show();
    for (int round = 0; round < 3; ++round) {
        menu->popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // Makes sure a window object exists for the menu before the key arrives, which is the
        // situation under test.
        ASSERT_NE(CWnd::FromHandle(menu), nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_NE(CWnd::FromHandle(elsewhere), nullptr);
        EXPECT_TRUE(elsewhere->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Stops the test here if the close destroyed the menu, before the lines below use it.
        ASSERT_FALSE(popup.isNull());
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(menu->actions().size(), 2);
        ASSERT_FALSE(other.isNull());
        EXPECT_FALSE(elsewhere->isVisible());
        elsewhere->show();
    }
    // Neither has a parent that would delete it.
    delete menu;
    delete elsewhere;
}

// Nothing of the key reaches a window that destroyed itself while handling it.
TEST_F(MessageRoutingTest, AWindowThatGoesInItsOwnKeyHandlerHearsNoMoreOfThatKey)
{
    bool gone = false;
    auto* self = new SelfDestroyingWnd(gone);
    ASSERT_TRUE(self->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    const QPointer<QWidget> widget = self->m_hWnd;
    // self may not be used after this line: the press deletes the object. The release that follows
    // is the part it must not hear.
    QTest::keyClick(widget, Qt::Key_Escape);
    EXPECT_TRUE(gone);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

}  // namespace
