// CWnd: showing, enabling, placing and invalidating a window; focus, capture and the parent chain.
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "afx/window/CWnd.h"
#include "afx/window/WindowEventBridge.h"
#include "afx/window/WindowRegistry.h"

// Hides or shows the outer widget that WindowRegistry gives for this window, which can differ from
// m_hWnd, and returns whether it was shown before the call. The earlier state has to be read
// before the switch changes it.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_hWnd)
        return FALSE;
    QWidget* outer = WindowRegistry::Outer(m_hWnd);
    // isHidden looks only at the widget's own flag, so a child that was shown inside a hidden
    // parent still counts as visible here.
    const BOOL wasVisible = !outer->isHidden();
    // Qt does not show an explicitly hidden child along with its parent, so the inner widget needs
    // its own show. SW_HIDE needs no counterpart, because hiding the outer widget hides what is
    // inside it.
    if (outer != m_hWnd && nCmdShow != SW_HIDE)
        m_hWnd->show();
    switch (nCmdShow) {
    case SW_HIDE: outer->hide(); break;
    case SW_SHOWMAXIMIZED: outer->showMaximized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: outer->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (outer->isWindow() || outer != m_hWnd)
            outer->showNormal();
        else
            outer->show();
        break;
    default: outer->show(); break;
    }
    return wasVisible;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_hWnd)
        return FALSE;
    // Qt also reports a widget as disabled when an ancestor is, so the result can be TRUE although
    // this window was never disabled itself.
    const BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && m_hWnd->isEnabled();
}

// Unlike the result of ShowWindow, this needs every ancestor up to the window to be shown too.
BOOL CWnd::IsWindowVisible() const
{
    return m_hWnd && m_hWnd->isVisible();
}

BOOL CWnd::IsIconic() const
{
    return m_hWnd && WindowRegistry::Outer(m_hWnd)->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    return m_hWnd && WindowRegistry::Outer(m_hWnd)->isMaximized();
}

// Raises the widget among its siblings; only a top-level window is activated as well.
void CWnd::BringWindowToTop()
{
    if (m_hWnd) {
        m_hWnd->raise();
        if (m_hWnd->isWindow())
            m_hWnd->activateWindow();
    }
}

// Works in screen coordinates throughout: the area is that of the given owner, else of the parent,
// else the screen without its reserved parts.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (!m_hWnd)
        return;
    QRect area;
    if (QWidget* owner = pAlternateOwner ? pAlternateOwner->m_hWnd : m_hWnd->parentWidget())
        area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (QScreen* screen = m_hWnd->screen())
        area = screen->availableGeometry();
    // For a child this position is relative to the parent, which does no harm: moveCenter replaces
    // it and only the size counts.
    QRect frame = m_hWnd->frameGeometry();
    frame.moveCenter(area.center());
    // A child's move takes parent coordinates. With a 400x300 parent at screen (100,100) and a
    // 200x100 child, the frame lands at (200,200), which maps to (100,100) in the parent.
    const QPoint target = m_hWnd->isWindow() || !m_hWnd->parentWidget()
                              ? frame.topLeft()
                              : m_hWnd->parentWidget()->mapFromGlobal(frame.topLeft());
    m_hWnd->move(target);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    if (!m_hWnd)
        return;
    m_hWnd->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
    WindowEventBridge::SendPendingGeometry(m_hWnd);
    if (bRepaint)
        m_hWnd->update();
}

// right and bottom lie just outside the rectangle, so {10, 20, 110, 70} becomes 100x50 at (10,20).
// lpRect must not be null.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// The SWP_NO* flags name what stays as it is. Position and size come first, then stacking, then
// visibility; with both SWP_SHOWWINDOW and SWP_HIDEWINDOW the hide comes last and wins.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_hWnd)
        return FALSE;
    if (!(nFlags & SWP_NOMOVE))
        m_hWnd->move(x, y);
    if (!(nFlags & SWP_NOSIZE))
        m_hWnd->resize(std::max(cx, 0), std::max(cy, 0));
    WindowEventBridge::SendPendingGeometry(m_hWnd);
    if (!(nFlags & SWP_NOZORDER)) {
        // The special windows are recognised by address, so callers must pass these very objects.
        // wndTopMost and null raise just as wndTop does.
        if (pWndInsertAfter == &CWnd::wndBottom)
            m_hWnd->lower();
        else if (pWndInsertAfter == &CWnd::wndTop || pWndInsertAfter == &CWnd::wndTopMost || !pWndInsertAfter)
            m_hWnd->raise();
        else if (pWndInsertAfter->m_hWnd)
            m_hWnd->stackUnder(pWndInsertAfter->m_hWnd);
    }
    if (nFlags & SWP_SHOWWINDOW)
        m_hWnd->show();
    if (nFlags & SWP_HIDEWINDOW)
        m_hWnd->hide();
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    const QSize size = m_hWnd ? m_hWnd->size() : QSize();
    *lpRect = RECT{0, 0, size.width(), size.height()};
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!m_hWnd) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    QWidget* outer = WindowRegistry::Outer(m_hWnd);
    // right and bottom are computed from the size because QRect::right() is the last pixel inside:
    // left 10 and width 100 give 110 here, where right() would say 109.
    const QRect frame =
        outer->isWindow() ? outer->frameGeometry() : QRect(outer->mapToGlobal(QPoint(0, 0)), outer->size());
    *lpRect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (!m_hWnd)
        return;
    const QPoint p = m_hWnd->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

// Converts the corners in place as two points. This relies on RECT holding left, top and right,
// bottom as adjacent pairs laid out like POINT.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (!m_hWnd)
        return;
    const QPoint p = m_hWnd->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

// The former focus is read first, since setFocus may change it at once.
CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(QApplication::focusWidget());
}

void CWnd::Invalidate(BOOL)
{
    if (m_hWnd)
        m_hWnd->update();
}

// A null rectangle invalidates the whole window. The corner constructor of QRect includes both
// points, hence the minus one: {0, 0, 10, 10} covers pixels 0 to 9.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL)
{
    if (!m_hWnd)
        return;
    if (lpRect)
        m_hWnd->update(QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)));
    else
        m_hWnd->update();
}

// repaint draws before it returns, whereas update in Invalidate only schedules a paint event.
void CWnd::UpdateWindow()
{
    if (m_hWnd && m_hWnd->isVisible())
        m_hWnd->repaint();
}

// While updates are off, update and repaint have no effect; turning them on again makes Qt
// schedule an update by itself.
void CWnd::SetRedraw(BOOL bRedraw)
{
    if (m_hWnd)
        m_hWnd->setUpdatesEnabled(bRedraw != FALSE);
}

CWnd* CWnd::SetCapture()
{
    if (m_hWnd)
        m_hWnd->grabMouse();
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    return m_hWnd ? FromHandle(m_hWnd->parentWidget()) : nullptr;
}

// Qt hides a widget when its parent changes, so it must be shown again afterwards. A null parent
// makes it a top-level window.
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    CWnd* previous = GetParent();
    if (m_hWnd)
        m_hWnd->setParent(pWndNewParent ? pWndNewParent->m_hWnd : nullptr);
    return previous;
}

// Finds the nearest frame above this window; the search starts at the parent, so a frame does not
// find itself.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (QWidget* w = m_hWnd ? m_hWnd->parentWidget() : nullptr; w; w = w->parentWidget()) {
        // IsFrameWnd guards the cast below, which does not adjust the pointer: CWnd has to sit at
        // the start of CFrameWnd.
        if (CWnd* wnd = FromHandlePermanent(w); wnd && wnd->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

// Keeps overwriting the result on the way up, so the outermost frame wins. For a view in frame A
// inside frame B, GetParentFrame gives A and this gives B; a frame with none above it gives
// itself.
CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* top = IsFrameWnd() ? reinterpret_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : nullptr;
    for (QWidget* w = m_hWnd ? m_hWnd->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (CWnd* wnd = FromHandlePermanent(w); wnd && wnd->IsFrameWnd())
            top = reinterpret_cast<CFrameWnd*>(wnd);
    }
    return top;
}

CWnd* CWnd::GetTopLevelParent() const
{
    return m_hWnd ? FromHandle(m_hWnd->window()) : nullptr;
}

// A window is not its own child, and isAncestorOf stops at window borders, so a dialog owned by
// this window does not count.
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return m_hWnd && pWnd && pWnd->m_hWnd && pWnd->m_hWnd != m_hWnd && m_hWnd->isAncestorOf(pWnd->m_hWnd);
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(QApplication::widgetAt(point.x, point.y));
}
