#include "afx/frames/CMDIChildWnd.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "afx/core/CWinApp.h"
#include "afx/core/Constants.h"
#include "afx/frames/CMDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle & ~WS_POPUP, nullptr, pContext);
}

QWidget* CMDIChildWnd::CreateWidget(const CREATESTRUCT& cs, QWidget*)
{
    auto* content = new QWidget;
    content->setMouseTracking(true);
    content->resize(std::max(cs.cx, 1), std::max(cs.cy, 1));
    if (QMdiArea* area = m_pMDIFrame ? m_pMDIFrame->MdiArea() : nullptr) {
        // The area raises a sub-window it adds above the others by looking each of its
        // sub-windows up in its list of them, the square of their number for every one added,
        // unless the new one stays on top. So it is added staying on top and then only told it
        // does not: setting its flags would give it to the area again, which looks through all
        // the others as well.
        QMdiSubWindow* sub = area->addSubWindow(content, Qt::WindowStaysOnTopHint);
        sub->overrideWindowFlags(sub->windowFlags() & ~Qt::WindowStaysOnTopHint);
        if (const QMenu* systemMenu = sub->systemMenu())
            for (QAction* action : systemMenu->actions())
                if (action->isCheckable())  // "Stay on top", ticked by the flag
                    action->setChecked(false);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->resize(std::max(cs.cx, 200), std::max(cs.cy, 150));
    }
    return content;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return m_pMDIFrame;
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    MDIActivate();
}
