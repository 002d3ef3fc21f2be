// CWnd: the window object's life: the handle map, creation, destruction and styles.
#include <QPointer>
#include <QWidget>

#include "afx/controls/ControlFactory.h"
#include "afx/core/MessageStack.h"
#include "afx/gdi/CDC.h"
#include "afx/transfer/Clipboard.h"
#include "afx/window/CWnd.h"
#include "afx/window/PreTranslateFilter.h"
#include "afx/window/TemporaryWindows.h"
#include "afx/window/WidgetText.h"
#include "afx/window/WindowEventBridge.h"
#include "afx/window/WindowRegistry.h"
#include "afx/window/WindowTimer.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// A plain window's widget: a blank surface that hears every mouse move.
QWidget* MakePlainWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    // A popup style makes a separate window even when there is a parent; the parent still owns the
    // widget and deletes it along with itself.
    if (!parent || (cs.style & WS_POPUP))
        widget->setWindowFlags(Qt::Window);
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::StrongFocus);
    return widget;
}

}  // namespace

CWnd::CWnd() = default;

// An owned widget is destroyed, a borrowed one only let go. Virtual calls made from here reach
// CWnd's own versions, because the derived part of the object is already gone.
CWnd::~CWnd()
{
    if (m_hWnd) {
        if (m_ownsWidget)
            DestroyWindow();
        else
            Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return WindowRegistry::Permanent(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* wnd = WindowRegistry::Permanent(hWnd))
        return wnd;
    // AttachWidget registers the new view, so the next call for this widget returns it instead of
    // making another. The view only borrows the widget and is deleted when the widget ends.
    CWnd* temporary = afx::NewTemporaryWindow(hWnd);
    temporary->m_temporary = true;
    temporary->AttachWidget(hWnd, false);
    return temporary;
}

// Makes this object the one registered for the widget, replacing an earlier one, and routes the
// widget's events to it through a new bridge. The widget must not be null.
void CWnd::AttachWidget(QWidget* widget, bool ownsWidget)
{
    if (CWnd* previous = WindowRegistry::Permanent(widget); previous && previous != this) {
        // A temporary view gives way to the real window object.
        if (previous->m_temporary)
            delete previous;
        else
            previous->Detach();
    }
    m_hWnd = widget;
    m_ownsWidget = ownsWidget;
    WindowRegistry::Set(widget, this);
    m_bridge = std::make_unique<WindowEventBridge>(this);
    afx::InstallPreTranslateFilter();
    widget->installEventFilter(m_bridge.get());
    // The bridge is the context of this connection, so the connection ends when the bridge is
    // deleted.
    QObject::connect(widget, &QObject::destroyed, m_bridge.get(), [this] { WidgetDestroyed(); });
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (!hWnd || m_hWnd)
        return FALSE;
    AttachWidget(hWnd, false);
    return TRUE;
}

// Separates the object from its widget and returns the widget alive; deleting it is then up to the
// caller, whatever m_ownsWidget said before.
HWND CWnd::Detach()
{
    HWND widget = m_hWnd;
    if (!widget)
        return nullptr;
    m_timers.clear();
    widget->removeEventFilter(m_bridge.get());
    // A bridge deleted later must not report the widget's end to this object, which may be gone by then.
    QObject::disconnect(widget, nullptr, m_bridge.get(), nullptr);
    WindowRegistry::Remove(widget, this);
    m_bridge->WindowGone();
    // While a message is being handled, the bridge may still be on the call stack, so its deletion
    // then waits for the event loop.
    if (afx::IsHandlingMessage())
        m_bridge.release()->deleteLater();
    else
        m_bridge.reset();
    m_hWnd = nullptr;
    m_ownsWidget = false;
    return widget;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    // The item may be a temporary view, which AttachWidget deletes on the way. Only its widget is
    // passed on, so nothing uses the view afterwards.
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

void CWnd::WidgetDestroyed()
{
    // The widget went away under us (its parent was deleted): forget it.
    QWidget* widget = m_hWnd;
    if (!widget)
        return;
    WindowRegistry::Remove(widget, this);
    m_timers.clear();
    m_hWnd = nullptr;
    m_ownsWidget = false;
    // The dying widget still sends events (hide, focus) after it announced its end.
    widget->removeEventFilter(m_bridge.get());
    m_bridge->WindowGone();
    // This runs as a slot with the bridge as its context object, so the bridge must not be deleted
    // on the spot.
    m_bridge.release()->deleteLater();
    if (m_temporary) {
        delete this;
        return;
    }
    // During DestroyWindow the call is left to FinishDestroy, so that it is not made twice. It
    // comes last because an override may delete the object.
    if (!m_destroying)
        PostNcDestroy();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

QWidget* CWnd::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    return MakePlainWidget(cs, parent);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, void* lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(dwStyle);
    cs.dwExStyle = dwExStyle;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    // An override may change cs or refuse the window. The steps below therefore read cs rather
    // than the arguments, except for nID, which cs does not carry.
    if (!PreCreateWindow(cs))
        return FALSE;

    QWidget* widget = CreateWidget(cs, cs.hwndParent);
    if (!widget)
        return FALSE;
    WindowRegistry::SetControlId(widget, static_cast<int>(nID));
    WindowRegistry::SetStyle(widget, static_cast<DWORD>(cs.style));
    WindowRegistry::SetExStyle(widget, cs.dwExStyle);
    if (cs.lpszName)
        afx::SetWidgetText(widget, cs.lpszName);
    // A negative extent becomes 0: left 10 and right 4 give cx = -6 and a width of 0.
    afx::PlaceControlWidget(widget, QRect(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0)));
    widget->setEnabled(!(cs.style & WS_DISABLED));
    // Attached only now, so events caused by the setup above do not reach the object through the
    // bridge ahead of WM_CREATE.
    AttachWidget(widget, true);

    // A result of -1 refuses the window. DestroyWindow then runs the whole teardown including
    // PostNcDestroy, so an object that deletes itself there is already gone when the caller sees
    // FALSE.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (m_hWnd)
        WindowEventBridge::SendPendingGeometry(m_hWnd);
    if (m_hWnd && (cs.style & WS_VISIBLE))
        m_hWnd->show();
    return m_hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd || m_destroying)
        return FALSE;
    // Turns away a second DestroyWindow made from a WM_DESTROY handler; FinishDestroy clears the
    // flag again.
    m_destroying = true;
    SendMessage(WM_DESTROY);
    // Children hear of it too, while their widgets still exist.
    for (QWidget* child : m_hWnd->findChildren<QWidget*>()) {
        // findChildren covers all descendants, not just direct children. Temporary views are
        // passed over.
        if (CWnd* wnd = WindowRegistry::Permanent(child); wnd && !wnd->m_temporary && wnd->m_hWnd)
            wnd->SendMessage(WM_DESTROY);
    }
    FinishDestroy();
    return TRUE;
}

void CWnd::FinishDestroy()
{
    // A temporary object stands for a widget made elsewhere (a dialog template's control): destroying
    // it destroys that widget, and the temporary object goes with it.
    const bool temporary = m_temporary;
    // Both flags are read before Detach, which clears m_ownsWidget.
    const bool owns = m_ownsWidget || temporary;
    QPointer<QWidget> widget = Detach();
    if (widget && owns) {
        widget = WindowRegistry::Outer(widget);
        widget->hide();
        // The widget may be the one whose event is being handled, in which case deleting it at
        // once would pull it from under its own call.
        if (afx::IsHandlingMessage())
            widget->deleteLater();
        else
            delete widget.data();
    }
    // Cleared before PostNcDestroy, since the object may not exist afterwards. An object that
    // lives on can be given a new window.
    m_destroying = false;
    if (temporary) {
        delete this;
        return;
    }
    PostNcDestroy();
}

int CWnd::GetDlgCtrlID() const
{
    return WindowRegistry::ControlId(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    const int previous = GetDlgCtrlID();
    if (m_hWnd)
        WindowRegistry::SetControlId(m_hWnd, nID);
    return previous;
}

DWORD CWnd::GetStyle() const
{
    DWORD style = WindowRegistry::Style(m_hWnd);
    if (m_hWnd) {
        // Visibility and enabling are taken from the widget, as both can change without the stored
        // style. isHidden reports the widget's own state, so a child shown inside a hidden parent
        // keeps WS_VISIBLE.
        style = m_hWnd->isHidden() ? style & ~WS_VISIBLE : style | WS_VISIBLE;
        style = m_hWnd->isEnabled() ? style & ~WS_DISABLED : style | WS_DISABLED;
    }
    return style;
}

DWORD CWnd::GetExStyle() const
{
    return WindowRegistry::ExStyle(m_hWnd);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    if (!m_hWnd)
        return FALSE;
    const DWORD before = WindowRegistry::Style(m_hWnd);
    // Bits are removed before others are added, so a bit in both arguments ends up set: 0x3 with
    // 0x1 removed and 0x5 added gives 0x7. The result is TRUE only when the value differs from
    // before.
    const DWORD after = (before & ~dwRemove) | dwAdd;
    WindowRegistry::SetStyle(m_hWnd, after);
    return before != after;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    if (!m_hWnd)
        return FALSE;
    const DWORD before = WindowRegistry::ExStyle(m_hWnd);
    const DWORD after = (before & ~dwRemove) | dwAdd;
    WindowRegistry::SetExStyle(m_hWnd, after);
    return before != after;
}

CDC* CWnd::GetDC()
{
    // The :: selects the free function; a plain GetDC would look up this member instead.
    return ::GetDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(this, pDC);
}

BOOL CWnd::OpenClipboard()
{
    return ::OpenClipboard(m_hWnd);
}

// These four hold no window and have equal contents, so only their addresses tell them apart.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;
