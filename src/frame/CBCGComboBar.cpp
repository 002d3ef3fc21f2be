/*
 * Lays a combo box over a tool bar button by turning the button into a gap and creating the combo
 * as a child of the bar.
 */
#include "frame/CBCGComboBar.h"

#include <algorithm>

#include "afx/controls/ControlMessages.h"

IMPLEMENT_DYNAMIC(CBCGComboBar, CBCGPToolBar)

BEGIN_MESSAGE_MAP(CBCGComboBar, CBCGPToolBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

CBCGComboBar::~CBCGComboBar() = default;

BOOL CBCGComboBar::CreateComboBox(int index, UINT id, CSize& size, DWORD style)
{
    constexpr int kWidth = 170;
    if (index < 0 || index >= GetCount())
        return FALSE;
    SetButtonInfo(index, id, TBBS_SEPARATOR, kWidth);
    CBCGPToolbarButton* button = GetButton(index);
    if (!button)
        return FALSE;
    size.cx = std::min<LONG>(size.cx, kWidth);
    // The height includes the dropped list, so a request of 160 x 16 becomes 160 x 120.
    size.cy = std::max<LONG>(size.cy, 120);

    CRect item;
    GetItemRect(index, &item);
    CRect rect(item.left, item.top, item.left + size.cx, item.top + size.cy);
    // Centres a field 22 high on the button: a height of 38 moves it down by 8.
    rect.OffsetRect(10, (item.bottom - item.top - 22) / 2);
    button->SetRect(rect);
    if (!m_wndCombo.Create(style, rect, this, id))
        return FALSE;
    m_wndCombo.SendMessage(CB_RESETCONTENT, 0, 0);
    return TRUE;
}
