/*
 * Sizes a bar from its Qt widget, finds the frame it belongs to, and hands commands it does not
 * take itself to its owner.
 */
#include "afx/frames/CControlBar.h"

#include <QWidget>

#include "afx/frames/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::CControlBar() = default;

CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    if (!m_hWnd)
        return CSize(0, 0);
    const QSize hint = m_hWnd->sizeHint();
    return CSize(hint.width(), std::max(hint.height(), m_hWnd->minimumHeight()));
}

BOOL CControlBar::IsVisible() const
{
    return m_hWnd && !m_hWnd->isHidden();
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite ? m_pDockSite : GetParentFrame();
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* owner = GetOwner();
    // A bar that is its own owner stops here; otherwise it would send itself the same command
    // without end.
    return owner && owner != this && owner->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}
