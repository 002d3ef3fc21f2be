/*
 * Creates a frame window with its view, stacks the control bars around the client pane and passes
 * commands and keys along. Creation runs from LoadFrame through Create to OnCreate, which builds
 * the view and lays out; InitialUpdateFrame follows and needs the window to exist. Resizing,
 * docking and showing a bar all end in RecalcLayout, which gives the pane what the bars leave. The
 * active view decides which document titles the frame and what OnClose closes.
 */
#include "afx/frames/CFrameWnd.h"

#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "afx/core/CWinApp.h"
#include "afx/core/Constants.h"
#include "afx/frames/CDocument.h"
#include "afx/frames/CView.h"
#include "afx/window/Accelerators.h"
#include "afx/window/WindowRegistry.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(0, 0, 800, 600);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR, DWORD dwExStyle, CCreateContext* pContext)
{
    return CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // WS_VISIBLE is taken out so that the frame stays hidden until ActivateFrame shows it, after
    // its views have had their initial update.
    return Create(nullptr, "", dwDefaultStyle & ~WS_VISIBLE, rectDefault, pParentWnd, nullptr, 0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The context given to Create arrives here as the creation parameter; it is null for a frame
    // made without one.
    auto* context = lpcs ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
    if (!OnCreateClient(lpcs, context))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // No view class is not an error: the frame is then created with an empty pane. Returning FALSE
    // from here makes OnCreate return -1, which fails the creation.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    // This rectangle is only a start; OnCreate calls RecalcLayout next, which finds the pane by
    // its id and fits it between the bars.
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext))
        return nullptr;  // a view that failed to create has deleted itself
    return view;
}

void CFrameWnd::PostNcDestroy()
{
    // The frame owns itself, so it must be made with new, and pointers to it are dead once its
    // window has been destroyed.
    delete this;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Docking a bar twice must not list it twice, or RecalcLayout would reserve its height two
    // times.
    if (pBar && std::find(m_controlBars.begin(), m_controlBars.end(), pBar) == m_controlBars.end()) {
        m_controlBars.push_back(pBar);
        pBar->m_pDockSite = this;
    }
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), pBar), m_controlBars.end());
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT, LPCRECT)
{
    AddControlBar(pBar);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // A bar inside another bar (a tool bar in a rebar) lets its host lay out again.
    if (auto* host = dynamic_cast<CControlBar*>(pBar->m_pHost))
        host->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    // With bDelay the caller does the layout, so several bars can be switched with one pass at the
    // end.
    if (!bDelay)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars and the pane may lead back here through their size handlers; the flag makes
    // such a nested call return at once.
    if (!m_hWnd || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    CRect client;
    GetClientRect(&client);
    int top = client.top;
    int bottom = client.bottom;
    // Bars the frame knows and bars created as its children, in creation order.
    std::vector<CControlBar*> bars = m_controlBars;
    for (QWidget* child : m_hWnd->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
            bar && std::find(bars.begin(), bars.end(), bar) == bars.end())
            bars.push_back(bar);
    }
    // In a client area of 800 by 600 with a tool bar 30 high and a status bar 20 high, the tool
    // bar goes to y 0, the status bar to 580, and the pane gets y 30 and height 550.
    for (CControlBar* bar : bars) {
        // Hidden bars take no room. A bar with another parent is skipped because the coordinates
        // here are those of this frame's client area.
        if (!bar->m_hWnd || bar->m_pHost || bar->m_hWnd->parentWidget() != m_hWnd || !bar->IsVisible())
            continue;
        const CSize size = bar->CalcFixedLayout(TRUE, TRUE);
        // Bottom bars stack upwards, so the first one listed ends up lowest. A bar without the
        // bottom style goes to the top, also one with a left or right style.
        if (bar->IsBottomBar()) {
            bottom -= size.cy;
            bar->MoveWindow(client.left, bottom, client.Width(), size.cy);
        }
        else {
            bar->MoveWindow(client.left, top, client.Width(), size.cy);
            top += size.cy;
        }
    }
    // Bars can need more than there is: 50 of bars in a client 40 high gives -10, which is cut to
    // 0.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(client.left, top, client.Width(), std::max(0, bottom - top));
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client size, so the last layout stays until it is restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    // Closing the last frame of a document closes the document; otherwise just this frame.
    CDocument* doc = GetActiveDocument();
    if (doc) {
        int frames = 0;
        POSITION pos = doc->GetFirstViewPosition();
        while (pos) {
            // Views in this frame add 0 and those in other frames add 1. Two panes of a splitter
            // here still give 0, so the document closes.
            if (CView* view = doc->GetNextView(pos); view && view->GetParentFrame())
                frames += view->GetParentFrame() == this ? 0 : 1;
        }
        if (frames == 0) {
            // This destroys the frame as well, since it holds the active view, so no member may be
            // used afterwards.
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (!m_pViewActive) {
        // The first pane becomes active: a view, or the active pane of a splitter there.
        for (QWidget* w : m_hWnd->findChildren<QWidget*>()) {
            if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(w))) {
                // FALSE only records the view: OnActivateView is not called, as the view has not
                // had its initial update yet.
                SetActiveView(view, FALSE);
                break;
            }
        }
    }
    // The update goes out before the frame is shown, so that the views appear already filled.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible)
        ActivateFrame();
    if (pDoc)
        OnUpdateFrameTitle(TRUE);
    RecalcLayout();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!bAddToTitle || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    // The document's title replaces the whole caption; an empty one leaves the caption as it is.
    if (CDocument* doc = GetActiveDocument(); doc && !doc->GetTitle().IsEmpty())
        SetWindowText(doc->GetTitle());
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    // Set before the notifications, so that a handler asking for the active view already gets the
    // new one.
    m_pViewActive = pViewNew;
    if (bNotify && old)
        old->OnActivateView(FALSE, pViewNew, old);
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

BOOL CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    if (!lpwndpl || !m_hWnd)
        return FALSE;
    // A frame inside an MDI area is placed by its sub-window.
    QWidget* outer = WindowRegistry::Outer(m_hWnd);
    // While the window is maximized or minimized, geometry() is not the rectangle it goes back to;
    // normalGeometry() is.
    const QRect normal = outer->isMaximized() || outer->isMinimized() ? outer->normalGeometry() : outer->geometry();
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = 0;
    lpwndpl->showCmd = outer->isMaximized()   ? SW_SHOWMAXIMIZED
                       : outer->isMinimized() ? SW_SHOWMINIMIZED
                                              : SW_SHOWNORMAL;
    // RECT's right and bottom lie one past the last pixel, unlike QRect's: left 10 and width 100
    // give 110 here, while QRect::right() would give 109.
    lpwndpl->rcNormalPosition =
        RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    return TRUE;
}

BOOL CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    if (!lpwndpl || !m_hWnd)
        return FALSE;
    QWidget* outer = WindowRegistry::Outer(m_hWnd);
    const RECT& r = lpwndpl->rcNormalPosition;
    // The extent of any rectangle, also one from far corners, as a size a window takes.
    const auto extent = [](LONG from, LONG to) {
        // Edges at -2000000000 and 2000000000 are 4000000000 apart, too much for an int, hence the
        // 64-bit subtraction. The result is cut to QWIDGETSIZE_MAX, and reversed edges give 0.
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{to} - from, 0, QWIDGETSIZE_MAX));
    };
    outer->setGeometry(r.left, r.top, extent(r.left, r.right), extent(r.top, r.bottom));
    // SW_HIDE matches no branch, so it sets the rectangle and leaves the window's state alone.
    // Other values not named here show the window as normal.
    if (lpwndpl->showCmd == SW_SHOWMAXIMIZED)
        outer->showMaximized();
    else if (lpwndpl->showCmd == SW_SHOWMINIMIZED)
        outer->showMinimized();
    else if (lpwndpl->showCmd != SW_HIDE)
        outer->showNormal();
    return TRUE;
}

// The frame's window must exist, as m_hWnd is used without a test. With bOnlyPerm, widgets that
// have no CWnd attached are passed over.
void CFrameWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    const auto options = bDeep ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly;
    for (QWidget* child : m_hWnd->findChildren<QWidget*>(options)) {
        CWnd* wnd = bOnlyPerm ? CWnd::FromHandlePermanent(child) : CWnd::FromHandle(child);
        if (wnd && wnd->m_hWnd)
            wnd->SendMessage(message, wParam, lParam);
    }
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first TRUE ends the search, so a command the active view takes does not reach the
    // frame's own handlers.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Shortcuts come before the base class: a key found in the table is used up here and does not
    // reach the focused control as typing.
    if (m_hAccelTable && TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}
