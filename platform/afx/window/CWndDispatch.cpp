// CWnd: sending and posting messages, the window procedure, default processing, and the
// routing of commands and notifications.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <functional>

#include "afx/controls/ControlMessages.h"
#include "afx/core/MessageStack.h"
#include "afx/window/CWnd.h"
#include "afx/window/WindowRegistry.h"

namespace {

// The MDI area, its viewport or one of its sub-windows: what the code calls the MDI client.
bool IsMdiClient(QWidget* widget)
{
    return qobject_cast<QMdiArea*>(widget) || qobject_cast<QMdiSubWindow*>(widget) ||
           (widget->parentWidget() && qobject_cast<QMdiArea*>(widget->parentWidget()));
}

// Work runs at once on the widget's own thread, since a blocking queued call to the same thread
// would deadlock. From another thread, wait decides whether the caller blocks until the work is
// done.
void RunOnUiThread(QWidget* widget, std::function<void()> work, bool wait)
{
    if (QThread::currentThread() == widget->thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(widget, std::move(work), wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

}  // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    LRESULT result = 0;
    // The lambda refers to this function's locals, which is allowed only because the call waits
    // for it; without waiting they would be gone.
    RunOnUiThread(
        m_hWnd, [&] { result = WindowProc(message, wParam, lParam); }, true);
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return FALSE;
    // The widget may be destroyed before delivery, which turns this pointer null. The window
    // object is also looked up only at delivery, so one that has gone in the meantime is not
    // called.
    QPointer<QWidget> target = m_hWnd;
    QMetaObject::invokeMethod(
        m_hWnd,
        [target, message, wParam, lParam] {
            if (CWnd* wnd = target ? FromHandlePermanent(target) : nullptr)
                wnd->WindowProc(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Records the message for Default(). Both flags start false, marking it as not from a Qt
    // event, so Default() goes to DefWindowProc.
    afx::CurrentMessage current{this, message, wParam, lParam, false, false};
    afx::MessageScope scope(current);
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled;
    }
    else if (message == WM_NOTIFY) {
        handled = OnNotify(wParam, lParam, &result);
    }
    else {
        afx::MsgCall call{message, wParam, lParam, 0, 0, nullptr};
        handled = DispatchEntry(message, 0, 0, call);
        result = call.result;
    }
    if (pResult)
        *pResult = result;
    return handled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    afx::CurrentMessage* current = afx::InnermostMessage();
    // Tested before the Qt check, so a close that came from Qt also destroys the window here.
    if (message == WM_CLOSE) {
        DestroyWindow();
        return 0;
    }
    // Window and message must both match: a handler for a Qt paint event may pass another message
    // here, and that must not trigger Qt's handling of the paint.
    if (current && current->wnd == this && current->message == message && current->fromQtEvent) {
        current->runQtDefault = true;
        return 0;
    }
    // Comes before the switch, so a control can give its own answer to a message such as
    // WM_SETTEXT.
    if (LRESULT controlResult = 0; afx::DefaultControlMessage(this, message, wParam, lParam, controlResult))
        return controlResult;
    switch (message) {
    case WM_MDIACTIVATE:
        // Sent to the MDI client it asks to activate the child frame named by wParam; child
        // frames receive the same message as a notice and do nothing by default.
        if (auto* child = reinterpret_cast<QWidget*>(wParam); child && IsMdiClient(m_hWnd)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(WindowRegistry::Outer(child)); sub && sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
        }
        return 0;
    case WM_SETTEXT: SetWindowText(reinterpret_cast<LPCTSTR>(lParam)); return TRUE;
    // The parent's own default asks its parent in turn, so the question climbs until a handler
    // answers or a top-level window returns FALSE.
    case WM_SETCURSOR:
        // Like the system: the parent may decide first.
        if (CWnd* parent = GetParent(); parent && !m_hWnd->isWindow())
            return parent->SendMessage(WM_SETCURSOR, wParam, lParam);
        return FALSE;
    default: (void)wParam; return 0;
    }
}

LRESULT CWnd::Default()
{
    afx::CurrentMessage* current = afx::InnermostMessage();
    // Outside a message, or on a window other than the one handling it, there is nothing to pass
    // on.
    if (!current || current->wnd != this)
        return 0;
    // A close is never left to Qt: the window's own default processing decides what it does.
    if (current->fromQtEvent && current->message != WM_CLOSE) {
        current->runQtDefault = true;
        return 0;
    }
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // With a control, 0x03000065 gives id 101 and code 0x0300.
    const UINT id = LOWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    // Menus and accelerators (no control) are plain commands whatever the high word says.
    const int code = control ? HIWORD(wParam) : CN_COMMAND;
    // The control gets its own notification first, and if it handles it this window's handlers do
    // not see it. The test against this keeps a window from reflecting to itself.
    if (control) {
        if (CWnd* child = FromHandlePermanent(control); child && child != this) {
            LRESULT ignored = 0;
            if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored))
                return TRUE;
        }
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (CWnd* child = FromHandlePermanent(header->hwndFrom); child && child != this) {
        if (child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, pResult))
            return TRUE;
    }
    afx::MsgCall call{WM_NOTIFY, header->idFrom, lParam, 0, static_cast<UINT>(header->idFrom), header};
    const BOOL handled = DispatchEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), call);
    if (handled && pResult)
        *pResult = call.result;
    return handled;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        // The shifted number keeps a reflected notification apart from the control's own
        // WM_COMMAND entries, which serve its children. The lookup id is 0 because the receiver is
        // the sender itself.
        afx::MsgCall call{WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, 0, LOWORD(wParam), nullptr};
        return DispatchEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, call);
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        afx::MsgCall call{WM_REFLECT_BASE + WM_NOTIFY, wParam, lParam, 0, static_cast<UINT>(header->idFrom), header};
        const BOOL handled = DispatchEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0, call);
        if (handled && pResult)
            *pResult = call.result;
        return handled;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// hWndStop is compared after its window was asked, so it is included. With a null hWndStop the
// walk goes on until no parent is left.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (QWidget* w = pMsg->hwnd; w; w = w->parentWidget()) {
        if (CWnd* wnd = FromHandlePermanent(w); wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (w == hWndStop)
            break;
    }
    return FALSE;
}
