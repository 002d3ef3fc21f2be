/*
 * Turns list-view calls into operations on a Qt tree widget whose top-level items are the rows.
 * Calls fetch the widget afresh through List() and answer a failure value such as -1, FALSE, 0 or
 * null when there is none. The overloads with separate arguments pack them into an LVITEM or
 * LVCOLUMN record, whose mask decides which fields count. Check boxes, selection counts and
 * positions rest on the item states, mostly by way of GetNextItem. Clicks run the other way, from
 * the widget through a handler to the virtual OnCellPress and OnCellClicked.
 */
#include "afx/controls/list/CListCtrl.h"

#include <QHeaderView>
#include <QScrollBar>

#include "afx/controls/list/CHeaderCtrl.h"
#include "afx/controls/list/ListHeaderView.h"
#include "afx/controls/list/ListViewWidget.h"
#include "afx/window/TextBuffer.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
END_MESSAGE_MAP()

namespace {

// A null text reads as an empty string. Texts cross this interface as UTF-8 in both directions;
// GetItemText converts back.
QString FromUtf8(LPCTSTR text)
{
    return QString::fromUtf8(text ? text : "");
}

// A position is the selected row plus one, so that row 0 is not the null position.
POSITION ToPosition(int row)
{
    // Row 0 becomes 1 and row 4 becomes 5, while a negative row (nothing found) becomes null and
    // so ends the caller's loop. GetNextSelectedItem takes the one off again.
    return row < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(row) + 1);
}

}  // namespace

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    // The cast is unchecked: CreateListViewWidget has to return a ListViewWidget.
    auto* list = static_cast<ListViewWidget*>(CreateListViewWidget(static_cast<DWORD>(cs.style), parent));
    RouteCellClicks(list);
    return list;
}

void CListCtrl::PreSubclassWindow()
{
    // A list that existed before this object was attached gets its click handler here. Any other
    // kind of widget gives null and is left alone.
    if (ListViewWidget* list = List())
        RouteCellClicks(list);
}

void CListCtrl::RouteCellClicks(ListViewWidget* list)
{
    // Through the registry, so that the clicks reach whichever object owns the list now.
    list->SetCellClickHandler([list](int row, int column, ListViewWidget::CellClickPhase phase) {
        // The handler captures the widget and not a CListCtrl, so it stays usable when the owner
        // changes. A click is dropped while no permanent object, or one of another class, owns the
        // list.
        auto* ctrl = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(list));
        if (!ctrl)
            return;
        if (phase == ListViewWidget::CellClickPhase::Press)
            ctrl->OnCellPress(row, column);
        else
            ctrl->OnCellClicked(row, column);
    });
}

// Clicks on single cells mean nothing to the plain list; CXListCtrl overrides both hooks.
void CListCtrl::OnCellPress(int, int) {}
void CListCtrl::OnCellClicked(int, int) {}

ListViewWidget* CListCtrl::List() const
{
    // The window handle is itself the widget pointer, so one checked cast gives null both for a
    // null handle and for a window of another class.
    return dynamic_cast<ListViewWidget*>(m_hWnd);
}

// ---- columns ------------------------------------------------------------------------------

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    ListViewWidget* list = List();
    if (!list || !pColumn)
        return -1;
    // A field whose mask bit is clear may hold anything, so it is not read: the heading becomes
    // empty, the format left-aligned and the width 0.
    const QString heading = (pColumn->mask & LVCF_TEXT) ? FromUtf8(pColumn->pszText) : QString();
    const int format = (pColumn->mask & LVCF_FMT) ? pColumn->fmt : LVCFMT_LEFT;
    const int width = (pColumn->mask & LVCF_WIDTH) ? pColumn->cx : 0;
    return list->InsertColumn(nCol, heading, format, width);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // -1 means not given. The mask bit then stays clear, and the record form supplies its own
    // default, a width of 0.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    return List() && List()->DeleteColumn(nCol);
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    ListViewWidget* list = List();
    if (!list || !pColumn || nCol < 0 || nCol >= list->columnCount())
        return FALSE;
    if (pColumn->mask & LVCF_FMT)
        pColumn->fmt = list->ColumnFormat(nCol);
    if (pColumn->mask & LVCF_WIDTH)
        pColumn->cx = list->columnWidth(nCol);
    // Sub-item and column are the same number here; InsertColumn does not pass iSubItem on to the
    // widget.
    if (pColumn->mask & LVCF_SUBITEM)
        pColumn->iSubItem = nCol;
    // For the text the caller provides the buffer in pszText and its size in cchTextMax before the
    // call.
    if (pColumn->mask & LVCF_TEXT)
        afx::CopyToBuffer(list->headerItem()->text(nCol), pColumn->pszText, pColumn->cchTextMax);
    return TRUE;
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    ListViewWidget* list = List();
    if (!list || !pColumn || nCol < 0 || nCol >= list->columnCount())
        return FALSE;
    if (pColumn->mask & LVCF_FMT)
        list->SetColumnFormat(nCol, pColumn->fmt);
    // This goes through SetColumnWidth so that cx may also be one of the two autosize values.
    if (pColumn->mask & LVCF_WIDTH)
        SetColumnWidth(nCol, pColumn->cx);
    if (pColumn->mask & LVCF_TEXT)
        list->headerItem()->setText(nCol, FromUtf8(pColumn->pszText));
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return List() ? List()->columnWidth(nCol) : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    ListViewWidget* list = List();
    if (!list || nCol < 0 || nCol >= list->columnCount())
        return FALSE;
    if (cx == LVSCW_AUTOSIZE) {
        list->resizeColumnToContents(nCol);
    }
    else if (cx == LVSCW_AUTOSIZE_USEHEADER) {
        list->resizeColumnToContents(nCol);
        // The wider of contents and heading wins: contents of 40 pixels under a heading that needs
        // 60 give 60.
        list->setColumnWidth(nCol, std::max(list->columnWidth(nCol), list->header()->sectionSizeHint(nCol)));
    }
    else {
        // Negative widths other than the autosize values end up as 0.
        list->setColumnWidth(nCol, std::max(cx, 0));
    }
    return TRUE;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    auto* header = List() ? dynamic_cast<ListHeaderView*>(List()->header()) : nullptr;
    return header ? header->HeaderCtrl() : nullptr;
}

// ---- items --------------------------------------------------------------------------------

int CListCtrl::InsertItem(const LVITEM* pItem)
{
    ListViewWidget* list = List();
    // Only column 0 can create a row; the other cells are filled afterwards with SetItem or
    // SetItemText.
    if (!list || !pItem || pItem->iSubItem != 0)
        return -1;
    const int row = list->InsertRow(pItem->iItem, (pItem->mask & LVIF_TEXT) ? FromUtf8(pItem->pszText) : QString());
    // The text is already in the new row, so its bit is cleared and SetItem writes only image,
    // parameter and state. They go to the index InsertRow returned, which need not be the one
    // asked for.
    LVITEM rest = *pItem;
    rest.iItem = row;
    rest.mask &= ~LVIF_TEXT;
    SetItem(&rest);
    return row;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

// The short forms end up here. A value whose bit is missing in nMask travels in the record but is
// not used.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    return List() && List()->DeleteRow(nItem);
}

BOOL CListCtrl::DeleteAllItems()
{
    if (!List())
        return FALSE;
    List()->DeleteAllRows();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    return List() ? List()->topLevelItemCount() : 0;
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    ListViewWidget* list = List();
    QTreeWidgetItem* row = (list && pItem) ? list->Row(pItem->iItem) : nullptr;
    // The bound is at least 1, so sub-item 0 is accepted even when the list has no columns.
    if (!row || pItem->iSubItem < 0 || pItem->iSubItem >= std::max(1, list->columnCount()))
        return FALSE;
    if (pItem->mask & LVIF_TEXT)
        afx::CopyToBuffer(row->text(pItem->iSubItem), pItem->pszText, pItem->cchTextMax);
    // Image and parameter belong to the whole row and are kept in column 0, whatever iSubItem
    // says.
    if (pItem->mask & LVIF_IMAGE)
        pItem->iImage = row->data(0, ListViewWidget::ImageRole).toInt();
    if (pItem->mask & LVIF_PARAM)
        pItem->lParam = static_cast<LPARAM>(row->data(0, ListViewWidget::DataRole).toLongLong());
    // stateMask is an input even when reading: it names the states to ask for, so the caller must
    // set it.
    if (pItem->mask & LVIF_STATE)
        pItem->state = list->GetState(pItem->iItem, pItem->stateMask);
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    ListViewWidget* list = List();
    QTreeWidgetItem* row = (list && pItem) ? list->Row(pItem->iItem) : nullptr;
    if (!row || pItem->iSubItem < 0 || pItem->iSubItem >= std::max(1, list->columnCount()))
        return FALSE;
    if (pItem->mask & LVIF_TEXT)
        row->setText(pItem->iSubItem, FromUtf8(pItem->pszText));
    if (pItem->mask & LVIF_IMAGE)
        row->setData(0, ListViewWidget::ImageRole, pItem->iImage);
    // Stored as a 64-bit integer, so that a pointer passed as LPARAM survives the way through
    // QVariant and back in GetItem.
    if (pItem->mask & LVIF_PARAM)
        row->setData(0, ListViewWidget::DataRole, QVariant::fromValue<qlonglong>(pItem->lParam));
    if (pItem->mask & LVIF_STATE)
        list->SetState(pItem->iItem, pItem->state, pItem->stateMask);
    return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidgetItem* row = List() ? List()->Row(nItem) : nullptr;
    return row ? CString(row->text(nSubItem).toUtf8().constData()) : CString();
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    QTreeWidgetItem* row = List() ? List()->Row(nItem) : nullptr;
    // A missing row is copied as an empty text, and the result is what CopyToBuffer reports.
    return afx::CopyToBuffer(row ? row->text(nSubItem) : QString(), lpszText, nLen);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    return SetItem(nItem, nSubItem, LVIF_TEXT, lpszText, 0, 0, 0, 0);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // 0 can mean no such row, a row that was given no data, or data that is 0; the caller cannot
    // tell these apart.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

// ---- states and selection -----------------------------------------------------------------

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return List() ? List()->GetState(nItem, nMask) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    ListViewWidget* list = List();
    if (!list)
        return FALSE;
    // An empty list also counts as success here, since there is no row that could fail.
    if (nItem == -1) {
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            list->SetState(row, nState, nMask);
        return TRUE;
    }
    // SetState reports nothing back, so a missing row has to be caught first.
    if (!list->Row(nItem))
        return FALSE;
    list->SetState(nItem, nState, nMask);
    return TRUE;
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    // Only state and stateMask of the record are used; its own mask and iItem are ignored.
    return pItem && SetItemState(nItem, pItem->state, pItem->stateMask);
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    // The box is a state image index kept from bit 12 up: 1 is not ticked, 2 is ticked. A state of
    // 0x2000 shifted right by 12 gives 2, so TRUE; 0x1000 gives 1, and a row without a box gives
    // 0, both FALSE.
    return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // The macro shifts the index up by 12, so ticked is 0x2000 and not ticked 0x1000. Unticking
    // writes index 1 because index 0 would mean no box at all.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

UINT CListCtrl::GetSelectedCount() const
{
    UINT count = 0;
    // Each search starts behind the row found last. With rows 1 and 3 selected the calls give 1, 3
    // and -1, and the count is 2.
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        ++count;
    return count;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    return ToPosition(GetNextItem(-1, LVNI_SELECTED));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // The position already holds the row to return, and the one after it is looked up before
    // returning. With rows 1 and 3 selected, position 2 returns row 1 and becomes 4; the next call
    // returns row 3 and leaves null. Callers must test for null first: a null position returns -1
    // and starts over at the first selected row.
    const int row = static_cast<int>(reinterpret_cast<std::uintptr_t>(pos)) - 1;
    pos = ToPosition(GetNextItem(row, LVNI_SELECTED));
    return row;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    ListViewWidget* list = List();
    if (!list)
        return -1;
    const int count = list->topLevelItemCount();
    // Only these two flags are conditions, and a row must meet all that are given. With neither,
    // wanted is 0, the comparison below holds for every row, and the search simply steps to the
    // next one.
    const UINT wanted = static_cast<UINT>(nFlags) & (LVNI_SELECTED | LVNI_FOCUSED);
    // Neighbours are answered by position: row 0 has none above it and the last row none below,
    // which gives -1.
    if (nFlags & LVNI_ABOVE)
        return nItem > 0 ? nItem - 1 : -1;
    if (nFlags & LVNI_BELOW)
        return nItem + 1 < count ? nItem + 1 : -1;
    // The search begins after nItem, so -1 starts at row 0 and the given row itself is not found
    // again.
    for (int row = std::max(nItem + 1, 0); row < count; ++row) {
        if ((list->GetState(row, wanted) & wanted) == wanted)
            return row;
    }
    return -1;
}

int CListCtrl::GetSelectionMark() const
{
    // The focused row serves as the mark; -1 when no row has the focus.
    return GetNextItem(-1, LVNI_FOCUSED);
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return List() ? List()->ExtendedStyle() : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    ListViewWidget* list = List();
    if (!list)
        return 0;
    // Read before the change, because the caller gets the previous styles back.
    const DWORD old = list->ExtendedStyle();
    list->SetExtendedStyle(dwNewStyle);
    return old;
}

// ---- geometry -----------------------------------------------------------------------------

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    ListViewWidget* list = List();
    if (!list || !pInfo)
        return -1;
    // pt is the input. The widget writes row and column straight into the record and returns the
    // flags.
    pInfo->flags = list->HitTest(QPoint(pInfo->pt.x, pInfo->pt.y), &pInfo->iItem, &pInfo->iSubItem);
    return pInfo->iItem;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    // The cast is harmless to the list: SubItemHitTest writes to the caller's record and not to
    // this object.
    return const_cast<CListCtrl*>(this)->SubItemHitTest(pHitTestInfo);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    // Zeroed first, so that the flags come out as 0 when there is no list to ask.
    LVHITTESTINFO info{};
    info.pt = pt;
    const int row = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return row;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    const QRect r = List() ? List()->CellRect(iItem, iSubItem, nArea) : QRect();
    // A null rectangle is how a cell without a place is recognised; ref then keeps its old value.
    if (r.isNull())
        return FALSE;
    // QRect::right() is the last pixel inside, while the right edge of a RECT lies one past it.
    // Left 10 and width 50 give 60 here, where right() would give 59.
    ref = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    CRect r;
    // The row is asked for as its sub-item 0, with nCode as the area. On failure the caller's
    // rectangle is not touched.
    if (!lpRect || !GetSubItemRect(nItem, 0, static_cast<int>(nCode), r))
        return FALSE;
    *lpRect = r;
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    QTreeWidgetItem* row = List() ? List()->Row(nItem) : nullptr;
    if (!row)
        return FALSE;
    // Qt scrolls only as far as it takes to show the row. The second parameter has no influence.
    List()->scrollToItem(row);
    return TRUE;
}

int CListCtrl::GetTopIndex() const
{
    ListViewWidget* list = List();
    // The row under the viewport's top left corner is the first visible one. On an empty list
    // there is no item at that point, and the answer does not drop below 0.
    return list ? std::max(0, list->RowOf(list->itemAt(QPoint(1, 1)))) : 0;
}

int CListCtrl::GetCountPerPage() const
{
    ListViewWidget* list = List();
    // With no row to measure, a row is estimated as the font height plus 4: a font of 16 in a
    // viewport of 300 gives 300 / 20 = 15. The lower bound of 1 prevents a division by zero.
    if (!list || list->topLevelItemCount() == 0)
        return list ? list->viewport()->height() / std::max(1, list->fontMetrics().height() + 4) : 0;
    // Every row is taken to be as tall as the first, and a partly visible one is not counted: 310
    // / 20 gives 15.
    return list->viewport()->height() / std::max(1, list->visualItemRect(list->topLevelItem(0)).height());
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return List() ? List()->SetImageList(pImageList, nImageListType) : nullptr;
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return List() ? List()->ImageList(nImageListType) : nullptr;
}
