/*
 * Lays a tooltip combo box over a tool bar button, which is first turned into a gap of fixed
 * width. The bar must have its buttons loaded before, as the index is checked against them.
 */
#include "frame/CComboBoxToolBar.h"

#include <algorithm>

#include "afx/controls/ControlMessages.h"
#include "afx/gdi/GdiConstants.h"

IMPLEMENT_DYNAMIC(CComboBoxToolBar, CBCGPToolBar)

BEGIN_MESSAGE_MAP(CComboBoxToolBar, CBCGPToolBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

CComboBoxToolBar::~CComboBoxToolBar() = default;

int CComboBoxToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBCGPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

BOOL CComboBoxToolBar::CreateComboBox(int index, int shift, UINT id, CSize& size, DWORD style)
{
    constexpr int kWidth = 160;
    if (index < 0 || index >= GetCount())
        return FALSE;
    SetButtonInfo(index, id, TBBS_SEPARATOR, kWidth);
    size.cx = std::min<LONG>(size.cx, kWidth);
    size.cy = std::max<LONG>(size.cy, 100);

    CRect item;
    GetItemRect(index, &item);
    // The shift moves the left edge but not the right one, so shift 1 makes the combo 20 pixels
    // wider.
    const CRect rect(item.left - 20 * shift, item.top, item.left + size.cx, item.top + size.cy);

    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
    if (!font) {
        // WM_SETFONT does not copy the font, so the fallback is a member that lives as long as the
        // bar, and it is created just once.
        if (!m_font.GetSafeHandle())
            m_font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        font = m_font;
    }
    if (!m_wndCombo.Create(style, rect, this, id))
        return FALSE;
    m_wndCombo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    m_wndCombo.SendMessage(CB_RESETCONTENT, 0, 0);
    m_wndCombo.ShowWindow(SW_SHOW);
    return TRUE;
}
