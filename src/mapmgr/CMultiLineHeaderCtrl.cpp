/*
 * Gives a list header room for several lines of text and paints its owner-drawn items. When the
 * list is laid out, OnLayout sizes the header from the line count and moves the list's own area
 * below it. DrawItem later paints each item in the rectangle that results.
 */
#include "mapmgr/CMultiLineHeaderCtrl.h"

#include "afx/gdi/CBrush.h"
#include "afx/gdi/CClientDC.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiConstants.h"

BEGIN_MESSAGE_MAP(CMultiLineHeaderCtrl, CHeaderCtrl)
ON_MESSAGE(HDM_LAYOUT, &CMultiLineHeaderCtrl::OnLayout)
END_MESSAGE_MAP()

CMultiLineHeaderCtrl::CMultiLineHeaderCtrl() = default;

CMultiLineHeaderCtrl::~CMultiLineHeaderCtrl() = default;

LRESULT CMultiLineHeaderCtrl::OnLayout(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    CClientDC dc(this);
    const int lineHeight = dc.GetTextExtent("test").cy;
    WINDOWPOS& pos = *layout->pwpos;
    pos.hwnd = m_hWnd;
    pos.hwndInsertAfter = nullptr;
    pos.flags = SWP_FRAMECHANGED;
    pos.x = layout->prc->left;
    pos.y = m_nTopOffset * lineHeight;
    pos.cx = layout->prc->right - layout->prc->left;
    // Two lines of 16 pixels give a height of 2 * 16 + 5 = 37.
    pos.cy = m_nLineCount * lineHeight + 5;
    // The rows start where the header ends; otherwise the header would cover the first of them.
    layout->prc->top = pos.y + pos.cy;
    return TRUE;
}

void CMultiLineHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    char text[256] = {};
    HDITEM item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    GetItem(static_cast<int>(lpDrawItemStruct->itemID), &item);

    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    dc->SelectStockObject(DEFAULT_GUI_FONT);
    CRect rect(lpDrawItemStruct->rcItem);
    dc->DrawFrameControl(&rect, DFC_BUTTON, DFCS_BUTTONPUSH);

    const auto colour = m_itemColors.find(static_cast<int>(lpDrawItemStruct->itemID));
    if (colour != m_itemColors.end()) {
        CBrush brush(colour->second);
        CBrush* previous = dc->SelectObject(&brush);
        dc->Rectangle(&rect);
        // The brush dies at the end of this block and must not still be selected then.
        dc->SelectObject(previous);
    }

    dc->SetBkMode(TRANSPARENT);
    CRect textRect(rect.left + 5, rect.top + 2, rect.right, rect.bottom);
    dc->DrawText(text, -1, &textRect, m_nFormat | DT_END_ELLIPSIS);
    dc->SelectStockObject(SYSTEM_FONT);
}
