/*
 * Makes a static control by handing the fixed class name "STATIC" to CWnd::Create, and picks the
 * widget's kind from the type bits of the style.
 */
#include "afx/controls/CStatic.h"

#include "afx/controls/ControlFactory.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

QWidget* CStatic::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    return afx::CreateControlWidget(afx::StaticKindFromStyle(static_cast<DWORD>(cs.style)), cs, parent);
}
