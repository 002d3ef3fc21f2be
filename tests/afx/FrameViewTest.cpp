// Documents, frames and views: creation through a template inside an MDI main window, a
// batch of frames activated once, command routing view → frame → application, the static
// splitter and accelerators.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "ExampleDialogIds.h"
#include "afx/core/CWinApp.h"
#include "afx/dataexchange/DDX.h"
#include "afx/frames/CDocTemplate.h"
#include "afx/frames/CDocument.h"
#include "afx/frames/CFormView.h"
#include "afx/frames/CMDIChildWnd.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/frames/CScrollView.h"
#include "afx/frames/CSplitterWnd.h"
#include "afx/frames/CView.h"
#include "afx/frames/MdiChildBatch.h"
#include "afx/frames/Printing.h"
#include "afx/gdi/CDC.h"
#include "afx/resources/ResourceTables.h"
#include "afx/window/Accelerators.h"
#include "afx/window/Keyboard.h"

namespace {

// Log shared by the classes below: handlers append to it, and tests read both what ran and in
// which order. SetUp empties it before each test.
std::vector<std::string> g_events;

// Handles all three test commands. The frame takes 500 and 501 as well and the right view 500, so
// the entry logged tells how far a command travelled.
class TestApp : public CWinApp {
public:
    void OnAppCommand() { g_events.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(500, &TestApp::OnAppCommand)
ON_COMMAND(501, &TestApp::OnAppCommand)
ON_COMMAND(502, &TestApp::OnAppCommand)
END_MESSAGE_MAP()

class TestDoc : public CDocument {
    // The template creates documents, frames and views from their runtime classes, so each class
    // needs dynamic creation.
    DECLARE_DYNCREATE(TestDoc)
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

class LeftView : public CView {
    DECLARE_DYNCREATE(LeftView)
public:
    void OnInitialUpdate() override { g_events.push_back("left:initial"); }
};
IMPLEMENT_DYNCREATE(LeftView, CView)

class RightView : public CView {
    DECLARE_DYNCREATE(RightView)
public:
    void OnInitialUpdate() override { g_events.push_back("right:initial"); }
    void OnViewCommand() { g_events.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RightView, CView)
BEGIN_MESSAGE_MAP(RightView, CView)
ON_COMMAND(500, &RightView::OnViewCommand)
END_MESSAGE_MAP()

class SplitFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(SplitFrame)
public:
    void OnFrameCommand() { g_events.push_back("frame"); }
    CSplitterWnd m_splitter;

protected:
    // Runs while the frame is being created and fills it with a splitter in place of a single
    // view. The splitter must exist before its panes, and both panes before one is made active.
    // Returning FALSE reports that the client area could not be built.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        g_events.push_back("frame:client");
        CRect client;
        GetClientRect(&client);
        // Integer division drops the remainder: a width of 301 gives 100 and 200, one pixel less
        // than the client area.
        const int third = client.Width() / 3;
        if (!m_splitter.CreateStatic(this, 1, 2))
            return FALSE;
        // The context carries the document on to the views. If the left pane fails, the right one
        // is not attempted.
        if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(LeftView), CSize(third, client.Height()), pContext) ||
            !m_splitter.CreateView(0, 1, RUNTIME_CLASS(RightView), CSize(2 * third, client.Height()), pContext))
            return FALSE;
        // The right pane becomes the active view, which is where command routing starts, and the
        // left view has no command handlers.
        m_splitter.SetActivePane(0, 1);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(SplitFrame, CMDIChildWnd)
BEGIN_MESSAGE_MAP(SplitFrame, CMDIChildWnd)
ON_COMMAND(500, &SplitFrame::OnFrameCommand)
ON_COMMAND(501, &SplitFrame::OnFrameCommand)
END_MESSAGE_MAP()

class FrameViewTest : public ::testing::Test {
protected:
    // The application exists before any window, the main frame is shown before documents open in
    // it, and the template is registered last. Tests then open windows through OpenWindow.
    void SetUp() override
    {
        g_events.clear();
        app = std::make_unique<TestApp>();
        mainFrame = new CMDIFrameWnd;
        ASSERT_TRUE(mainFrame->Create(nullptr, "Halvane Quill", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700)));
        app->m_pMainWnd = mainFrame;
        mainFrame->ShowWindow(SW_SHOW);
        docTemplate =
            new CMultiDocTemplate(128, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(SplitFrame), RUNTIME_CLASS(RightView));
        app->AddDocTemplate(docTemplate);
    }
    void TearDown() override
    {
        // The frame was made with new and, as MFC frames do, deletes itself once its window is
        // destroyed, so there is no delete here. The application must outlive that step.
        mainFrame->DestroyWindow();
        app.reset();
    }

    // Opens a new untitled document and finds its frame by way of the document's first view.
    // Returns null if no document or view was created, or if the frame has another type.
    SplitFrame* OpenWindow(const char* title)
    {
        CDocument* doc = docTemplate->OpenDocumentFile(nullptr, TRUE);
        if (!doc)
            return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        CView* view = doc->GetNextView(pos);
        auto* frame = view ? dynamic_cast<SplitFrame*>(view->GetParentFrame()) : nullptr;
        if (frame) {
            frame->SetWindowText(title);
            doc->SetTitle(title);
        }
        return frame;
    }

    std::unique_ptr<TestApp> app;
    CMDIFrameWnd* mainFrame = nullptr;
    CMultiDocTemplate* docTemplate = nullptr;
};

TEST_F(FrameViewTest, TemplateBuildsFrameClientAndViewsThenRunsTheInitialUpdate)
{
    SplitFrame* frame = OpenWindow("地图窗口");
    ASSERT_NE(frame, nullptr);
    // The client area has to come first. The two initial updates are merely counted, because their
    // order between the panes is left open.
    ASSERT_EQ(g_events.size(), 3u);
    EXPECT_EQ(g_events[0], "frame:client");
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "left:initial"), 1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "right:initial"), 1);
    EXPECT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(RightView)));
    // The frame's widget sits inside a Qt sub-window, which is what carries the title and geometry
    // seen in the MDI area.
    auto* sub = qobject_cast<QMdiSubWindow*>(frame->m_hWnd->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle(), QString::fromUtf8("地图窗口"));
    EXPECT_EQ(mainFrame->MDIGetActive(), frame);
}

TEST_F(FrameViewTest, CommandsReachTheActiveViewThenTheFrameThenTheApplication)
{
    SplitFrame* frame = OpenWindow("a");
    ASSERT_NE(frame, nullptr);
    struct Case {
        UINT id;
        const char* handler;
    };
    // 500 has a handler in the view, the frame and the application, 501 in the last two, 502 in
    // the application alone. Comparing the whole log also proves that routing stops at the first
    // handler.
    for (const Case c : {Case{500, "view"}, Case{501, "frame"}, Case{502, "app"}}) {
        g_events.clear();
        // Menu and tool-bar commands arrive at the main frame.
        mainFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.id), 0), 0);
        EXPECT_EQ(g_events, std::vector<std::string>{c.handler}) << c.id;
    }
}

TEST_F(FrameViewTest, MdiActivateSentToTheParentActivatesThatFrame)
{
    SplitFrame* first = OpenWindow("one");
    // Both windows have the same title, so the handle is what tells them apart in the message
    // below.
    SplitFrame* second = OpenWindow("one");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(mainFrame->MDIGetActive(), second);
    // The message goes to the frame's parent, and wParam names the frame to activate.
    first->GetParent()->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->m_hWnd), 0);
    EXPECT_EQ(mainFrame->MDIGetActive(), first);
    EXPECT_EQ(mainFrame->MdiArea()->subWindowList().size(), 2);
}

TEST_F(FrameViewTest, FramesOpenedInABatchAreActivatedOnceAtItsEndWhereTheyWerePlaced)
{
    // Handles events left over from SetUp before counting starts, so they cannot add to the number
    // of activations.
    QApplication::processEvents();
    QMdiArea* area = mainFrame->MdiArea();
    int activations = 0;
    QObject::connect(area, &QMdiArea::subWindowActivated, [&activations] { ++activations; });
    std::vector<SplitFrame*> frames;
    {
        // Activation is held back while this object lives. The closing brace ends the batch, which
        // is why the count is checked once inside the block and once after it.
        MdiChildBatch batch(*mainFrame);
        for (int i = 0; i < 4; ++i) {
            frames.push_back(OpenWindow("b"));
            ASSERT_NE(frames.back(), nullptr);
            WINDOWPLACEMENT placement;
            placement.showCmd = SW_SHOWNORMAL;
            // Left, top, right and bottom: for i = 2 this is {20, 40, 320, 240}, which the
            // geometry check below expects as position (20, 40) and size 300 by 200.
            placement.rcNormalPosition = {10 * i, 20 * i, 10 * i + 300, 20 * i + 200};
            frames.back()->SetWindowPlacement(&placement);
            // Each frame asks to be active as it opens (the template activates it).
            frames.back()->MDIActivate();
        }
        // Names the second frame although the fourth was the last to ask for activation, so the
        // explicit choice has to win.
        batch.ActivateAtEnd(frames[1]);
        EXPECT_EQ(activations, 0);
    }
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(mainFrame->MDIGetActive(), frames[1]);
    EXPECT_TRUE(area->isVisible());
    for (int i = 0; i < 4; ++i) {
        QWidget* sub = frames[i]->m_hWnd->parentWidget();
        EXPECT_TRUE(sub->isVisible() && sub->isEnabled()) << i;
        EXPECT_EQ(sub->geometry(), QRect(10 * i, 20 * i, 300, 200)) << i;
    }
}

// A frame opens above those before it, and neither it nor they stay on top: activating an
// older one raises it above the newer ones, and each system menu's "Stay on top" is unticked
// and still works.
TEST_F(FrameViewTest, AFrameOpensAboveTheOthersAndNoneStaysOnTop)
{
    QMdiArea* area = mainFrame->MdiArea();
    std::vector<QMdiSubWindow*> subs;
    for (const char* title : {"a", "b", "c"}) {
        SplitFrame* frame = OpenWindow(title);
        ASSERT_NE(frame, nullptr);
        subs.push_back(qobject_cast<QMdiSubWindow*>(frame->m_hWnd->parentWidget()));
        // Qt lists the stacking order from bottom to top. Equality with the order of opening means
        // the new window is topmost and the older ones have not moved.
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder), QList<QMdiSubWindow*>(subs.begin(), subs.end()));
    }
    // Takes the first checkable entry of the system menu as "Stay on top" and returns null if
    // there is none, which the loop below asserts against before using it.
    const auto stayOnTop = [](QMdiSubWindow* sub) {
        const QList<QAction*> actions = sub->systemMenu()->actions();
        const auto checkable =
            std::find_if(actions.begin(), actions.end(), [](QAction* a) { return a->isCheckable(); });
        return checkable == actions.end() ? nullptr : *checkable;
    };
    for (QMdiSubWindow* sub : subs) {
        EXPECT_FALSE(sub->windowFlags() & Qt::WindowStaysOnTopHint) << sub->windowTitle().toStdString();
        ASSERT_NE(stayOnTop(sub), nullptr);
        EXPECT_FALSE(stayOnTop(sub)->isChecked()) << sub->windowTitle().toStdString();
    }
    area->setActiveSubWindow(subs[0]);
    // The last entry is the topmost window, so the oldest one has risen above the two opened after
    // it.
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), subs[0]);
    // Ticked, "Stay on top" keeps the middle window above the one activated after it.
    stayOnTop(subs[1])->trigger();
    EXPECT_TRUE(subs[1]->windowFlags() & Qt::WindowStaysOnTopHint);
    area->setActiveSubWindow(subs[2]);
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), subs[1]);
}

TEST_F(FrameViewTest, APlacementFromFarCornersGivesAWideWindowNotAnOverflow)
{
    SplitFrame* frame = OpenWindow("far");
    ASSERT_NE(frame, nullptr);
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    // The corners are 4,000,000,000 apart, more than the 2,147,483,647 a 32-bit int can hold, so
    // plain int subtraction would overflow.
    placement.rcNormalPosition = {-2000000000, -2000000000, 2000000000, 2000000000};
    frame->SetWindowPlacement(&placement);
    const QWidget* sub = frame->m_hWnd->parentWidget();
    // The width is capped at Qt's widget limit, or at the sub-window's own maximum if that is
    // smaller.
    EXPECT_EQ(sub->width(), std::min(QWIDGETSIZE_MAX, sub->maximumWidth()));
    EXPECT_EQ(sub->height(), std::min(QWIDGETSIZE_MAX, sub->maximumHeight()));
}

TEST_F(FrameViewTest, SplitterColumnHiddenAndRestoredKeepsItsWidths)
{
    SplitFrame* frame = OpenWindow("s");
    ASSERT_NE(frame, nullptr);
    // The frame is shown and its events are processed first, so the splitter has a real size to
    // divide.
    frame->ShowWindow(SW_SHOWNORMAL);
    QApplication::processEvents();
    CSplitterWnd& splitter = frame->m_splitter;
    // Sets the wanted width and the minimum, then RecalcLayout applies them to the panes. The
    // widths read back are kept for restoring later.
    splitter.SetColumnInfo(0, 120, 0);
    splitter.RecalcLayout();
    int left = 0, right = 0, minimum = 0;
    splitter.GetColumnInfo(0, left, minimum);
    splitter.GetColumnInfo(1, right, minimum);
    EXPECT_EQ(left, 120);
    EXPECT_GT(right, 0);

    CRect client;
    splitter.GetClientRect(&client);
    // A column is hidden by giving it width 0 and its neighbour the full client width.
    splitter.SetColumnInfo(0, 0, 0);
    splitter.SetColumnInfo(1, client.Width(), 0);
    splitter.RecalcLayout();
    int hidden = -1;
    splitter.GetColumnInfo(0, hidden, minimum);
    EXPECT_EQ(hidden, 0);

    // Both columns get their saved widths back before the layout runs, because the right one still
    // holds the full width.
    splitter.SetColumnInfo(0, left, 0);
    splitter.SetColumnInfo(1, right, 0);
    splitter.RecalcLayout();
    int again = 0;
    splitter.GetColumnInfo(0, again, minimum);
    EXPECT_EQ(again, left);
}

// By the message or by the sub-window's close box.
TEST_F(FrameViewTest, ClosingTheFrameClosesItsDocumentAndLeavesNoSubWindow)
{
    // Each pass opens a window of its own and expects no document and no sub-window afterwards, so
    // the second also starts from an empty area.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "WM_CLOSE");
        SplitFrame* frame = OpenWindow("c");
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(docTemplate->GetFirstDocPosition(), nullptr);
        if (closeBox)
            mainFrame->MdiArea()->subWindowList().at(0)->close();
        else
            frame->SendMessage(WM_CLOSE);
        // Objects released with deleteLater() go when their DeferredDelete event is delivered.
        // Sending those events here makes the removal visible to the checks below.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(docTemplate->GetFirstDocPosition(), nullptr);
        EXPECT_TRUE(mainFrame->MdiArea()->subWindowList().isEmpty());
    }
}

TEST_F(FrameViewTest, WindowPlacementReportsTheSubWindowGeometry)
{
    SplitFrame* frame = OpenWindow("p");
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    auto* sub = qobject_cast<QMdiSubWindow*>(frame->m_hWnd->parentWidget());
    sub->setGeometry(10, 20, 300, 200);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(frame->GetWindowPlacement(&placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(placement.rcNormalPosition.left, 10);
    // The bottom is exclusive: 20 + 200 = 220, where QRect::bottom() would say 219.
    EXPECT_EQ(placement.rcNormalPosition.bottom, 220);
}

class FindTarget : public CWnd {
public:
    void OnFind() { ++finds; }
    int finds = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(FindTarget, CWnd)
ON_COMMAND(40000, &FindTarget::OnFind)
END_MESSAGE_MAP()

TEST(AcceleratorTest, KeyWithModifiersBecomesTheCommand)
{
    afx::AcceleratorTable table;
    table.entries.push_back({static_cast<WORD>('F'), true, afx::kAccelControl, 40000});

    FindTarget wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));

    MSG msg;
    msg.hwnd = wnd.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 'F';
    // Zero means the key was not translated and no command was sent. The final count of one
    // confirms that this call did not reach the handler.
    EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, &table, &msg), 0);  // Ctrl not held
    afx::testing::SetKeyState(VK_CONTROL, true);
    EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, &table, &msg), 1);
    // The simulated key state does not belong to this window, so it is cleared before another test
    // can see Ctrl as held.
    afx::testing::ClearKeyStates();
    EXPECT_EQ(wnd.finds, 1);
}

}  // namespace

namespace {

class DrawingView : public CView {
public:
    int draws = 0;
    void OnDraw(CDC*) override { ++draws; }
};

TEST(ViewPrintingTest, FilePrintDrawsTheViewOntoAPdfPage)
{
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("map.pdf")).toStdString();
    // The hook answers in place of the print dialog and directs the output to a PDF file. It
    // refers to a local variable, so it is removed again right after printing.
    afx::SetPrintDialogHook([&](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.pdfFile = pdf;
        return answer;
    });
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "打印", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150)));
    auto* view = new DrawingView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, AFX_IDW_PANE_FIRST));
    view->OnFilePrint();
    afx::SetPrintDialogHook(nullptr);
    // Exactly one draw: a plain view prints one page, and this view was never shown, so no screen
    // painting adds to the count.
    EXPECT_EQ(view->draws, 1);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4).startsWith("%PDF"));
    frame->DestroyWindow();
}

// A scroll view that marks the logical point (20, 10) in red.
class MarkingView : public CScrollView {
public:
    void OnDraw(CDC* pDC) override { pDC->SetPixel(20, 10, RGB(255, 0, 0)); }
};

TEST(ViewPaintingTest, APaintDrawsWithOnDrawAtTheScrollPosition)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "绘制", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150)));
    auto* view = new MarkingView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, AFX_IDW_PANE_FIRST));
    // The content is larger than the view of 100 by 100, so there is room to scroll on both axes.
    view->SetScrollSizes(MM_TEXT, SIZE{400, 400});
    // The mask drops the alpha byte and leaves red as 0xFF0000, the order Qt uses, which is the
    // reverse of COLORREF.
    EXPECT_EQ(view->GetSafeHwnd()->grab().toImage().pixel(20, 10) & 0xFFFFFF, 0xFF0000u);
    view->ScrollToPosition(CPoint(5, 4));
    // Scrolling by (5, 4) moves logical (20, 10) to (20 - 5, 10 - 4) = (15, 6), although OnDraw
    // still uses the same coordinates.
    EXPECT_EQ(view->GetSafeHwnd()->grab().toImage().pixel(15, 6) & 0xFFFFFF, 0xFF0000u);
    frame->DestroyWindow();
}

}  // namespace

namespace {

class ExampleForm : public CFormView {
public:
    ExampleForm() : CFormView(IDD_EXAMPLE) {}
    CString m_horizontal = "250";

protected:
    // Runs in both directions, with pDX deciding whether the control or the member is written. The
    // test uses the direction from member to control.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_HORIZONTAL, m_horizontal); }
};

TEST(FormViewTest, PageControlsComeFromTheTemplateAndTakeTheInitialData)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "form", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* form = new ExampleForm;
    ASSERT_TRUE(
        form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, AFX_IDW_PANE_FIRST));
    ASSERT_NE(form->GetDlgItem(IDC_METHOD), nullptr);
    // Sent by hand because no document template opens this view. It triggers the first data
    // exchange, which puts "250" into the control.
    form->SendMessage(WM_INITIALUPDATE);
    CString text;
    form->GetDlgItemText(IDC_HORIZONTAL, text);
    EXPECT_EQ(text, CString("250"));
    EXPECT_GT(form->GetTotalSize().cx, 0);
    frame->DestroyWindow();
}

TEST(ProfileTest, ValuesRoundTripPerSectionWithDefaults)
{
    // A fresh profile each run, in the test folders of the user's configuration.
    QStandardPaths::setTestModeEnabled(true);
    // A unique name gives every run its own settings file, so the first read really meets a
    // missing value and returns the default.
    const QByteArray name = "GeopaneProfileTest-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    CWinApp app(name.constData());
    EXPECT_EQ(app.GetProfileInt("LayerCtrlDlg", "Width", 640), 640u);
    ASSERT_TRUE(app.WriteProfileInt("LayerCtrlDlg", "Width", 812));
    ASSERT_TRUE(app.WriteProfileString("LayerCtrlDlg", "Name", "图层控制"));
    EXPECT_EQ(app.GetProfileInt("LayerCtrlDlg", "Width", 640), 812u);
    EXPECT_EQ(app.GetProfileString("LayerCtrlDlg", "Name"), CString("图层控制"));
    EXPECT_EQ(app.GetProfileString("Other", "Name", "缺省"), CString("缺省"));
    // A null value deletes the entry instead of storing an empty string, so the next read falls
    // back to its default.
    ASSERT_TRUE(app.WriteProfileString("LayerCtrlDlg", "Name", nullptr));
    EXPECT_EQ(app.GetProfileString("LayerCtrlDlg", "Name", "gone"), CString("gone"));
    // The QSettings object serves to work out the path of the file written above, which is then
    // deleted.
    QFile::remove(QSettings(QSettings::IniFormat, QSettings::UserScope, "Geopane", QString::fromUtf8(name)).fileName());
}

}  // namespace
