/*
 * Fills the client pane with a QMdiArea and translates between its sub-windows and the child
 * frames inside them. The area carries the id AFX_IDW_PANE_FIRST, so the base class's RecalcLayout
 * sizes it as it would a view. MDIGetActive is the common step for finding the active frame and
 * for routing commands.
 */
#include "afx/frames/CMDIFrameWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "afx/frames/CMDIChildWnd.h"
#include "afx/window/WindowRegistry.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

namespace {

// Goes from the sub-window to its content widget and from there to the CWnd; null when there is no
// sub-window or its content is not a child frame.
CMDIChildWnd* ChildOf(QMdiSubWindow* sub)
{
    return sub ? dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(sub->widget())) : nullptr;
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;

QMdiArea* CMDIFrameWnd::MdiArea() const
{
    return qobject_cast<QMdiArea*>(m_hWndMDIClient);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    auto* area = new QMdiArea(m_hWnd);
    WindowRegistry::SetControlId(area, static_cast<int>(AFX_IDW_PANE_FIRST));
    area->show();
    m_hWndMDIClient = area;
    // Activation changes reach both child frames as WM_MDIACTIVATE, as the system sends it.
    auto previous = std::make_shared<QPointer<QMdiSubWindow>>();
    // The signal names only the newly active sub-window, so the last one is remembered between
    // calls. QPointer turns null when that sub-window is deleted, which keeps the handler from
    // using a dead one.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [previous](QMdiSubWindow* activated) {
        QWidget* deactivatedWidget = *previous ? (*previous)->widget() : nullptr;
        QWidget* activatedWidget = activated ? activated->widget() : nullptr;
        *previous = activated;
        // Both children get the same pair: going from A to B, each receives A in wParam and B in
        // lParam, and compares them with itself to see which side it is on.
        const auto w = reinterpret_cast<WPARAM>(deactivatedWidget);
        const auto l = reinterpret_cast<LPARAM>(activatedWidget);
        if (CMDIChildWnd* old =
                ChildOf(deactivatedWidget ? qobject_cast<QMdiSubWindow*>(deactivatedWidget->parentWidget()) : nullptr))
            old->SendMessage(WM_MDIACTIVATE, w, l);
        if (CMDIChildWnd* now = ChildOf(activated))
            now->SendMessage(WM_MDIACTIVATE, w, l);
    });
    return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    QMdiArea* area = MdiArea();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    // The one that was active last while none is (the area's window inactive); null when empty.
    if (!sub && area)
        sub = area->currentSubWindow();
    if (pbMaximized)
        *pbMaximized = sub && sub->isMaximized();
    return ChildOf(sub);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    if (QMdiArea* area = MdiArea(); area && pWndActivate && pWndActivate->m_hWnd) {
        // A child's widget is only the content; the area activates its parent, the sub-window. A
        // window without such a parent is ignored.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(pWndActivate->m_hWnd->parentWidget()))
            area->setActiveSubWindow(sub);
    }
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The child's own route ends at the application, so with a child active the application is
    // asked before this frame's handlers.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
