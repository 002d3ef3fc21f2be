/*
 * Answers the button calls from the Qt widget in m_hWnd, so no state is cached between them.
 * CreateWidget chooses the kind of control from the style bits, and GetState builds on GetCheck.
 */
#include "afx/controls/CButton.h"

#include <QPushButton>

#include "afx/controls/ControlFactory.h"
#include "afx/window/WidgetText.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

QWidget* CButton::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    return afx::CreateControlWidget(afx::ButtonKindFromStyle(static_cast<DWORD>(cs.style)), cs, parent);
}

int CButton::GetCheck() const
{
    return m_hWnd ? afx::WidgetCheck(m_hWnd) : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    if (m_hWnd)
        afx::SetWidgetCheck(m_hWnd, nCheck);
}

UINT CButton::GetState() const
{
    // The check value lies below the bits added here: a checked button held down with the focus
    // gives 1 | 4 | 8 = 13.
    UINT state = static_cast<UINT>(GetCheck());
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
        if (button->isDown())
            state |= BST_PUSHED;
        if (button->hasFocus())
            state |= BST_FOCUS;
    }
    return state;
}

void CButton::SetState(BOOL bHighlight)
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
        button->setDown(bHighlight != FALSE);
}

UINT CButton::GetButtonStyle() const
{
    return GetStyle() & 0xFFFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    if (!m_hWnd)
        return;
    // The WS_* styles in the high word must survive, so the mask covers the low 16 bits.
    ModifyStyle(0xFFFF, nStyle & 0xFFFF);
    if (auto* push = qobject_cast<QPushButton*>(m_hWnd))
        push->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    if (bRedraw)
        m_hWnd->update();
}
