/*
 * Wraps the tree widget behind m_hWnd: each call tests its arguments, turns item handles into
 * QTreeWidgetItem pointers and hands the work to TreeViewWidget. Short forms build a record and
 * end in one general method: the insert overloads in InsertItem(LPTVINSERTSTRUCT), the text, data
 * and image setters in SetItem(TVITEMEX*), and the relation getters in GetNextItem. The widget is
 * fetched through Tree() at each use, and without it the calls return null, zero, FALSE or an
 * empty string. Nothing here tests whether a handle still belongs to a living item, so callers
 * must drop a handle once its item is deleted.
 */
#include "afx/controls/tree/CTreeCtrl.h"

#include <QTreeWidget>

#include "afx/controls/tree/TreeViewWidget.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTreeCtrl, CWnd)
END_MESSAGE_MAP()

namespace {

using W = TreeViewWidget;

}  // namespace

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CTreeCtrl::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    return CreateTreeViewWidget(static_cast<DWORD>(cs.style), parent);
}

// The cast gives null both when no window is attached and when m_hWnd is another kind of widget,
// so one null test by the caller covers both cases.
TreeViewWidget* CTreeCtrl::Tree() const
{
    return dynamic_cast<TreeViewWidget*>(m_hWnd);
}

// ---- items --------------------------------------------------------------------------------

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    TreeViewWidget* tree = Tree();
    if (!tree || !lpInsertStruct)
        return nullptr;
    // Work on a copy, so that the default filled in below does not show up in the caller's record.
    TVITEMEX item = lpInsertStruct->itemex;
    // A caller that filled only the shorter TVITEM view of the union has not set iIntegral, so it
    // counts only when the mask says so; otherwise the item is one standard row high.
    if (!(item.mask & TVIF_INTEGRAL))
        item.iIntegral = 1;
    return W::Handle(tree->InsertItem(item, lpInsertStruct->hParent, lpInsertStruct->hInsertAfter));
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // The braces zero the fields that have no parameter here. The mask still decides which fields
    // are read: an lParam without TVIF_PARAM in nMask is ignored.
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.itemex.mask = nMask;
    // The record's text pointer is not const because GetItem writes through the same field;
    // inserting only reads from it.
    insert.itemex.pszText = const_cast<LPTSTR>(lpszItem);
    insert.itemex.iImage = nImage;
    insert.itemex.iSelectedImage = nSelectedImage;
    insert.itemex.state = nState;
    insert.itemex.stateMask = nStateMask;
    insert.itemex.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // With TVIF_TEXT alone the zeros for images, state and data are not applied, so the item keeps
    // the widget's defaults, such as an unticked box in a tree with check boxes.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    TreeViewWidget* tree = Tree();
    if (!tree || !hItem)
        return FALSE;
    // TVI_ROOT is a marker and not the address of an item, so it must be caught before W::Item;
    // deleting the root means emptying the tree.
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    tree->DeleteItem(W::Item(hItem));
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    TreeViewWidget* tree = Tree();
    if (!tree)
        return FALSE;
    tree->DeleteAllItems();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    TreeViewWidget* tree = Tree();
    if (!tree)
        return 0;
    // Counts items at every depth, also those under collapsed parents. It walks the whole tree at
    // each call, so avoid it in loops over large trees.
    UINT count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

// ---- navigation ---------------------------------------------------------------------------

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    TreeViewWidget* tree = Tree();
    if (!tree)
        return nullptr;
    // Null and TVI_ROOT both count as no item. Relations that need a starting item then give null,
    // while TVGN_CHILD falls back to the first top-level item.
    QTreeWidgetItem* item = (hItem && hItem != TVI_ROOT) ? W::Item(hItem) : nullptr;
    // Finds a neighbour by its index among the parent's children. Top-level items have a null
    // parent(), so the invisible root takes its place. With three children, index 2 and step 1
    // give row 3, which is not below childCount(), so the result is null.
    auto sibling = [&](int step) -> QTreeWidgetItem* {
        if (!item)
            return nullptr;
        QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
        const int row = parent->indexOfChild(item) + step;
        return row >= 0 && row < parent->childCount() ? parent->child(row) : nullptr;
    };
    QTreeWidgetItem* result = nullptr;
    switch (nCode) {
    case TVGN_ROOT: result = tree->topLevelItem(0); break;
    case TVGN_NEXT: result = sibling(1); break;
    case TVGN_PREVIOUS: result = sibling(-1); break;
    // Gives null for a top-level item, because Qt does not report the invisible root as a parent.
    case TVGN_PARENT: result = item ? item->parent() : nullptr; break;
    case TVGN_CHILD: result = item ? item->child(0) : tree->topLevelItem(0); break;
    // The point is in viewport coordinates, so this is the row at the top edge of the scrolled
    // area, or null in an empty tree.
    case TVGN_FIRSTVISIBLE: result = tree->itemAt(QPoint(1, 1)); break;
    case TVGN_NEXTVISIBLE: result = item ? tree->itemBelow(item) : nullptr; break;
    case TVGN_PREVIOUSVISIBLE: result = item ? tree->itemAbove(item) : nullptr; break;
    case TVGN_DROPHILITE: result = tree->DropHilite(); break;
    case TVGN_CARET: result = tree->SelectedItem(); break;
    // Steps down the displayed rows from the first one. Children of collapsed items are passed
    // over, and the result may lie below the part now scrolled into view.
    case TVGN_LASTVISIBLE: {
        for (QTreeWidgetItem* it = tree->topLevelItem(0); it; it = tree->itemBelow(it))
            result = it;
        break;
    }
    default: break;
    }
    return W::Handle(result);
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return GetNextItem(nullptr, TVGN_ROOT);
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_PARENT);
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_CHILD);
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_NEXT);
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_PREVIOUS);
}
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    return GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
}
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const
{
    return GetNextItem(hItem, TVGN_NEXTVISIBLE);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    return hItem && Tree() && W::Item(hItem)->childCount() > 0;
}

// ---- item fields --------------------------------------------------------------------------

namespace {

// Widens a TVITEM so that both record types share one path. TVIF_INTEGRAL is cleared because a
// TVITEM has no such field: if it stayed, SetItem would take the zero here and shrink a row of two
// standard heights to one.
TVITEMEX Extended(const TVITEM& item)
{
    TVITEMEX ex{};
    ex.mask = item.mask & ~TVIF_INTEGRAL;
    ex.hItem = item.hItem;
    ex.state = item.state;
    ex.stateMask = item.stateMask;
    ex.pszText = item.pszText;
    ex.cchTextMax = item.cchTextMax;
    ex.iImage = item.iImage;
    ex.iSelectedImage = item.iSelectedImage;
    ex.cChildren = item.cChildren;
    ex.lParam = item.lParam;
    return ex;
}

}  // namespace

BOOL CTreeCtrl::GetItem(TVITEMEX* pItem) const
{
    if (!Tree() || !pItem || !pItem->hItem)
        return FALSE;
    Tree()->GetItem(W::Item(pItem->hItem), *pItem);
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEMEX* pItem)
{
    if (!Tree() || !pItem || !pItem->hItem)
        return FALSE;
    Tree()->SetItem(W::Item(pItem->hItem), *pItem);
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    if (!pItem)
        return FALSE;
    TVITEMEX ex = Extended(*pItem);
    if (!GetItem(&ex))
        return FALSE;
    // Text needs no copying back, since ex.pszText is the caller's own buffer. Fields outside the
    // mask return unchanged, because Extended carried their values over.
    pItem->state = ex.state;
    pItem->iImage = ex.iImage;
    pItem->iSelectedImage = ex.iSelectedImage;
    pItem->cChildren = ex.cChildren;
    pItem->lParam = ex.lParam;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    if (!pItem)
        return FALSE;
    TVITEMEX ex = Extended(*pItem);
    return SetItem(&ex);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    if (!Tree() || !hItem)
        return CString();
    // Text leaves as UTF-8, matching the fromUtf8 with which the widget's SetItem reads it.
    return CString(W::Item(hItem)->text(0).toUtf8().constData());
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    // A null handle is refused by SetItem, and a null text gives the item an empty label.
    TVITEMEX item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    // Zero is also the data of an item for which none was set, so it does not prove that the
    // handle was null.
    return (Tree() && hItem) ? static_cast<DWORD_PTR>(W::GetData(W::Item(hItem))) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMEX item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMEX item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    // On failure the two output arguments keep the values they had.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMEX item{};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return (Tree() && hItem) ? Tree()->GetState(W::Item(hItem), nStateMask) : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    if (!Tree() || !hItem)
        return FALSE;
    Tree()->SetState(W::Item(hItem), nState, nStateMask);
    return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    // A ticked item has 0x2000 in the state image bits, and 0x2000 >> 12 is 2. Index 1 (unticked)
    // and index 0 (no box) both give FALSE.
    return (GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    // The mask covers the state image bits alone, so selection and expansion stay as they are.
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

short CTreeCtrl::SetItemHeight(short cyHeight)
{
    TreeViewWidget* tree = Tree();
    if (!tree)
        return 0;
    // Must be read before the new height is set. If no height was set it is the default computed
    // from the font, and passing zero or less brings that default back.
    const short old = static_cast<short>(tree->StandardRowHeight());
    tree->SetStandardRowHeight(cyHeight);
    return old;
}

short CTreeCtrl::GetItemHeight() const
{
    return Tree() ? static_cast<short>(Tree()->StandardRowHeight()) : 0;
}

// ---- selection, expansion, geometry -------------------------------------------------------

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    return Select(hItem, TVGN_CARET);
}

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode)
{
    TreeViewWidget* tree = Tree();
    if (!tree)
        return FALSE;
    // A null item is a valid request for the first two codes: it clears the selection or the drop
    // highlight. Only scrolling needs a real item.
    QTreeWidgetItem* item = hItem ? W::Item(hItem) : nullptr;
    switch (nCode) {
    case TVGN_CARET: tree->SelectItem(item); return TRUE;
    case TVGN_DROPHILITE: tree->SetDropHilite(item); return TRUE;
    case TVGN_FIRSTVISIBLE:
        if (item)
            tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
        return item != nullptr;
    default: return FALSE;
    }
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return GetNextItem(nullptr, TVGN_CARET);
}
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem)
{
    return Select(hItem, TVGN_DROPHILITE);
}
HTREEITEM CTreeCtrl::GetDropHilightItem() const
{
    return GetNextItem(nullptr, TVGN_DROPHILITE);
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    if (!Tree() || !hItem)
        return FALSE;
    // The current state matters for TVE_TOGGLE only: on an expanded item expand becomes false, and
    // the call at the end clears TVIS_EXPANDED. Unknown codes are refused before anything changes.
    const bool expanded = GetItemState(hItem, TVIS_EXPANDED);
    const bool expand = nCode == TVE_TOGGLE ? !expanded : nCode == TVE_EXPAND;
    if (nCode != TVE_TOGGLE && nCode != TVE_EXPAND && nCode != TVE_COLLAPSE)
        return FALSE;
    return SetItemState(hItem, expand ? TVIS_EXPANDED : 0, TVIS_EXPANDED);
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    TreeViewWidget* tree = Tree();
    if (!tree || !hItem)
        return FALSE;
    QTreeWidgetItem* item = W::Item(hItem);
    // Opens each ancestor but leaves the item's own expansion alone. Going through SetItemState
    // means that no TVN_ITEMEXPANDED is sent for these.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        SetItemState(W::Handle(p), TVIS_EXPANDED, TVIS_EXPANDED);
    tree->scrollToItem(item);
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    // Zeroed so that pFlags receives 0 when there is no tree to ask.
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    TreeViewWidget* tree = Tree();
    if (!tree || !pHitTestInfo)
        return nullptr;
    QTreeWidgetItem* item = nullptr;
    pHitTestInfo->flags = tree->HitTest(QPoint(pHitTestInfo->pt.x, pHitTestInfo->pt.y), &item);
    pHitTestInfo->hItem = W::Handle(item);
    return pHitTestInfo->hItem;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    TreeViewWidget* tree = Tree();
    if (!tree || !hItem || !lpRect)
        return FALSE;
    // Empty for an item that has no place on screen, such as a child of a collapsed parent; lpRect
    // is then left untouched.
    const QRect r = tree->ItemRect(W::Item(hItem), bTextOnly);
    if (r.isEmpty())
        return FALSE;
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return Tree() ? Tree()->SetImageList(pImageList, nImageListType) : nullptr;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return Tree() ? Tree()->ImageList(nImageListType) : nullptr;
}
