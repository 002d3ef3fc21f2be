/*
 * Carries out the list box calls on the QListWidget behind m_hWnd, which holds the items, their
 * data and the selection. Methods look the widget up, check the index and answer LB_ERR or an
 * empty text if either fails. The selection mode decides which calls apply: SetCurSel is for
 * single selection, while GetSelCount, GetSelItems and SetSel are for multiple selection. Calls
 * that change items or the selection hold a QSignalBlocker until they return.
 */
#include "afx/controls/CListBox.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "afx/controls/ControlFactory.h"
#include "afx/controls/ListItemSearch.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

// Changes made by the code are no user selection: the list's signals stay blocked
// while the code changes it, so that no LBN_SELCHANGE goes out.

namespace {

QListWidget* List(HWND hWnd)
{
    return qobject_cast<QListWidget*>(hWnd);
}

bool ValidIndex(const QListWidget* list, int index)
{
    // The null test comes first, so callers may pass the result of List unchecked.
    return list && index >= 0 && index < list->count();
}

bool MultipleSelection(const QListWidget* list)
{
    // Both Qt modes count as multiple selection. The list is not tested for null here, so callers
    // must do that before.
    return list->selectionMode() == QAbstractItemView::MultiSelection ||
           list->selectionMode() == QAbstractItemView::ExtendedSelection;
}

afx::ItemText TextsOf(const QListWidget* list)
{
    // item gives null for a row out of range, so the function may only be called with indexes from
    // 0 to count() - 1. It holds the bare pointer and must not outlive the list.
    return [list](int index) { return list->item(index)->text(); };
}

QString Utf8(LPCTSTR text)
{
    return QString::fromUtf8(text ? text : "");
}

}  // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListBox::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    return afx::CreateControlWidget(afx::ControlKind::ListBox, cs, parent);
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    QListWidget* list = List(m_hWnd);
    if (!list)
        return LB_ERR;
    const QString text = Utf8(lpszItem);
    // The place is worked out before the insertion, against the items already there. Without
    // LBS_SORT the item goes to the end.
    const int index =
        (GetStyle() & LBS_SORT) ? afx::SortedInsertIndex(list->count(), TextsOf(list), text) : list->count();
    const QSignalBlocker blocker(list);
    list->insertItem(index, text);
    return index;
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    QListWidget* list = List(m_hWnd);
    if (!list || nIndex > list->count())
        return LB_ERR;
    // LBS_SORT is not consulted, so the item goes where the caller asks even in a sorted list.
    const int index = nIndex < 0 ? list->count() : nIndex;
    const QSignalBlocker blocker(list);
    list->insertItem(index, Utf8(lpszItem));
    return index;
}

int CListBox::DeleteString(UINT nIndex)
{
    QListWidget* list = List(m_hWnd);
    // (UINT)-1 becomes -1 here, which ValidIndex turns down.
    const int index = static_cast<int>(nIndex);
    if (!ValidIndex(list, index))
        return LB_ERR;
    const QSignalBlocker blocker(list);
    // takeItem hands the item over to the caller, so without the delete it would leak.
    delete list->takeItem(index);
    return list->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* list = List(m_hWnd)) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    QListWidget* list = List(m_hWnd);
    return list ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const
{
    QListWidget* list = List(m_hWnd);
    if (!list)
        return LB_ERR;
    // With multiple selection the answer is the row with the focus, selected or not. With single
    // selection a current row may exist while nothing is selected, so the selected items are asked
    // instead.
    if (MultipleSelection(list))
        return list->currentRow();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.first());
}

int CListBox::SetCurSel(int nSelect)
{
    QListWidget* list = List(m_hWnd);
    if (!list || MultipleSelection(list))
        return LB_ERR;
    const QSignalBlocker blocker(list);
    if (!ValidIndex(list, nSelect)) {
        list->clearSelection();
        // clearSelection leaves the current row in place, so it has to be reset separately.
        list->setCurrentRow(-1);
        return LB_ERR;
    }
    list->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(nSelect));
    return nSelect;
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* list = List(m_hWnd);
    rString = ValidIndex(list, nIndex) ? CString::FromQString(list->item(nIndex)->text()) : CString();
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    QListWidget* list = List(m_hWnd);
    return ValidIndex(list, nIndex) ? afx::CopyItemText(list->item(nIndex)->text(), lpszBuffer) : LB_ERR;
}

int CListBox::GetTextLen(int nIndex) const
{
    QListWidget* list = List(m_hWnd);
    // Counts UTF-8 bytes, so a text with non-ASCII characters gives more than its number of
    // characters.
    return ValidIndex(list, nIndex) ? static_cast<int>(list->item(nIndex)->text().toUtf8().size()) : LB_ERR;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QListWidget* list = List(m_hWnd);
    if (!ValidIndex(list, nIndex))
        return LB_ERR;
    // GetItemData reads the same role back as a 64-bit unsigned number, so both must change
    // together. A pointer from SetItemDataPtr passes through here too; the list does not own what
    // it points to.
    list->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
    return LB_OKAY;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    QListWidget* list = List(m_hWnd);
    // Stored data with all bits set cannot be told from this error value. GetItemDataPtr passes it
    // on as a pointer that is not null.
    if (!ValidIndex(list, nIndex))
        return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(list->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

void* CListBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    QListWidget* list = List(m_hWnd);
    return list ? afx::FindListItem(list->count(), TextsOf(list), nStartAfter, Utf8(lpszItem), afx::ItemMatch::Prefix)
                : LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    QListWidget* list = List(m_hWnd);
    return list ? afx::FindListItem(list->count(), TextsOf(list), nIndexStart, Utf8(lpszFind), afx::ItemMatch::Exact)
                : LB_ERR;
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    const int index = FindString(nStartAfter, lpszItem);
    // Covers a missing widget as well as a missing match, so the list below is not null. The old
    // selection stays in both cases.
    if (index < 0)
        return LB_ERR;
    QListWidget* list = List(m_hWnd);
    const QSignalBlocker blocker(list);
    // Select adds to what is selected, ClearAndSelect replaces it. With rows 0 and 2 selected and
    // a match at 4, a multiple selection list ends with 0, 2 and 4; in a single selection list, 4
    // alone remains selected.
    list->setCurrentRow(index,
                        MultipleSelection(list) ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    return index;
}

int CListBox::GetSelCount() const
{
    QListWidget* list = List(m_hWnd);
    if (!list || !MultipleSelection(list))
        return LB_ERR;
    return static_cast<int>(list->selectedItems().size());
}

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    QListWidget* list = List(m_hWnd);
    if (!list || !MultipleSelection(list))
        return LB_ERR;
    std::vector<int> rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows.push_back(list->row(item));
    // selectedItems promises no row order, so the rows are sorted before the cut. Selected rows 5,
    // 1 and 3 with nMaxItems 2 write 1 and 3 and return 2.
    std::sort(rows.begin(), rows.end());
    const int n = std::min(nMaxItems, static_cast<int>(rows.size()));
    // rgIndex needs room for the smaller of nMaxItems and the number of selected rows.
    std::copy_n(rows.begin(), std::max(n, 0), rgIndex);
    return n;
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    QListWidget* list = List(m_hWnd);
    // -1 stands for all items, so it must get past the index check: SetSel(-1, FALSE) deselects
    // the whole list.
    if (!list || !MultipleSelection(list) || (nIndex != -1 && !ValidIndex(list, nIndex)))
        return LB_ERR;
    const QSignalBlocker blocker(list);
    for (int i = 0; i < list->count(); ++i) {
        if (nIndex == -1 || i == nIndex)
            list->item(i)->setSelected(bSelect != FALSE);
    }
    return LB_OKAY;
}

int CListBox::GetSel(int nIndex) const
{
    QListWidget* list = List(m_hWnd);
    if (!ValidIndex(list, nIndex))
        return LB_ERR;
    // Works in both selection modes, unlike SetSel.
    return list->item(nIndex)->isSelected() ? 1 : 0;
}
