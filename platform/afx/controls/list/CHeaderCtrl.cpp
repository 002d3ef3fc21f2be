/*
 * Gives a list's header the header-control interface on top of a ListHeaderView. The public
 * operations only pack their arguments into HDM_ messages and send them to the window itself;
 * DefWindowProc does the work when no handler took the message. A message sent directly and a
 * method call therefore get the same answer, and a derived class can change both by handling the
 * message.
 */
#include "afx/controls/list/CHeaderCtrl.h"

#include <QAbstractItemView>

#include "afx/controls/list/ListHeaderView.h"
#include "afx/window/TextBuffer.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BEGIN_MESSAGE_MAP(CHeaderCtrl, CWnd)
END_MESSAGE_MAP()

CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

ListHeaderView* CHeaderCtrl::Header() const
{
    // Null when nothing is attached or the widget is of another class; the messages then go to
    // CWnd's default handling.
    return dynamic_cast<ListHeaderView*>(m_hWnd);
}

int CHeaderCtrl::GetItemCount() const
{
    // SendMessage is not const, hence the cast here and in the other const getters.
    return static_cast<int>(const_cast<CHeaderCtrl*>(this)->SendMessage(HDM_GETITEMCOUNT));
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(const_cast<CHeaderCtrl*>(this)->SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex),
                                                                         reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const
{
    return static_cast<BOOL>(const_cast<CHeaderCtrl*>(this)->SendMessage(HDM_GETITEM, static_cast<WPARAM>(nPos),
                                                                         reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem)
{
    return static_cast<BOOL>(
        SendMessage(HDM_SETITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout)
{
    return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)));
}

// Does nothing here; derived classes override it to paint items themselves.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

// A newly attached class may answer HDM_LAYOUT differently, so the header's geometry and the
// list's item layout are renewed.
void CHeaderCtrl::PreSubclassWindow()
{
    if (ListHeaderView* header = Header()) {
        header->updateGeometry();
        if (auto* list = qobject_cast<QAbstractItemView*>(header->parentWidget()))
            list->doItemsLayout();
    }
}

LRESULT CHeaderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ListHeaderView* header = Header();
    if (!header)
        return CWnd::DefWindowProc(message, wParam, lParam);
    const int section = static_cast<int>(wParam);
    // Negative positions survive the trip through WPARAM and are rejected here, as are those past
    // the last section.
    const bool valid = section >= 0 && section < header->count();
    switch (message) {
    case HDM_GETITEMCOUNT: return header->count();
    case HDM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!valid || !rect)
            return FALSE;
        // Viewport coordinates: with the list scrolled 30 pixels to the right, the first section's
        // left edge is -30.
        const int left = header->sectionViewportPosition(section);
        *rect = RECT{left, 0, left + header->sectionSize(section), header->height()};
        return TRUE;
    }
    case HDM_GETITEM: {
        auto* item = reinterpret_cast<HDITEM*>(lParam);
        if (!valid || !item)
            return FALSE;
        // The mask names the fields the caller wants; the others stay untouched. For HDI_TEXT the
        // caller supplies pszText and its size in cchTextMax.
        if (item->mask & HDI_TEXT)
            afx::CopyToBuffer(header->model()->headerData(section, Qt::Horizontal).toString(), item->pszText,
                              item->cchTextMax);
        if (item->mask & HDI_WIDTH)
            item->cxy = header->sectionSize(section);
        if (item->mask & HDI_FORMAT)
            item->fmt = header->Format(section);
        if (item->mask & HDI_LPARAM)
            item->lParam = header->Param(section);
        // The section is a logical index, which stays the same when columns are moved; the order
        // is its present place on screen.
        if (item->mask & HDI_ORDER)
            item->iOrder = header->visualIndex(section);
        return TRUE;
    }
    case HDM_SETITEM: {
        auto* item = reinterpret_cast<HDITEM*>(lParam);
        if (!valid || !item)
            return FALSE;
        // A null text pointer sets an empty title.
        if (item->mask & HDI_TEXT)
            header->model()->setHeaderData(section, Qt::Horizontal,
                                           QString::fromUtf8(item->pszText ? item->pszText : ""));
        // Negative widths are raised to 0 before they reach Qt.
        if (item->mask & HDI_WIDTH)
            header->resizeSection(section, std::max(item->cxy, 0));
        if (item->mask & HDI_FORMAT)
            header->SetFormat(section, item->fmt);
        if (item->mask & HDI_LPARAM)
            header->SetParam(section, item->lParam);
        return TRUE;
    }
    case HDM_LAYOUT: {
        // The standard layout: the header's own height at the top of the given area.
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        const int height = header->StandardHeight();
        *layout->pwpos = WINDOWPOS{
            header, nullptr, layout->prc->left, layout->prc->top, layout->prc->right - layout->prc->left, height, 0};
        // The area is changed in place to what remains below the header: with a height of 20, an
        // area from 0 to 100 becomes 20 to 100. An override that wants another height must adjust
        // both pwpos and prc.
        layout->prc->top += height;
        return TRUE;
    }
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
