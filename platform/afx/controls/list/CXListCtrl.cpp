/*
 * Gives cells a check box, an in-place edit or a read-only row by storing marks on the row's item
 * under separate roles. The press acts on check boxes and the completed click opens editors, so a
 * cell with a box never opens one.
 */
#include "afx/controls/list/CXListCtrl.h"

#include "afx/controls/list/ListViewWidget.h"

IMPLEMENT_DYNAMIC(CXListCtrl, CListCtrlEx)

BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrlEx)
END_MESSAGE_MAP()

namespace {

// Null for a missing list, row or column, so callers need just one test.
QTreeWidgetItem* Cell(ListViewWidget* list, int row, int column)
{
    QTreeWidgetItem* item = list ? list->Row(row) : nullptr;
    return item && column >= 0 && column < list->columnCount() ? item : nullptr;
}

}  // namespace

CXListCtrl::CXListCtrl() = default;
CXListCtrl::~CXListCtrl() = default;

BOOL CXListCtrl::SetCheckbox(int nItem, int nSubItem, int nCheckedState)
{
    QTreeWidgetItem* item = Cell(List(), nItem, nSubItem);
    if (!item)
        return FALSE;
    // States outside the range are pulled in: 5 is stored as 1 and -3 as -1, which removes the
    // box.
    item->setData(nSubItem, ListViewWidget::CellCheckRole, std::clamp(nCheckedState, -1, 1));
    return TRUE;
}

int CXListCtrl::GetCheckbox(int nItem, int nSubItem) const
{
    QTreeWidgetItem* item = Cell(List(), nItem, nSubItem);
    const QVariant state = item ? item->data(nSubItem, ListViewWidget::CellCheckRole) : QVariant();
    // A cell whose box was never set reads as -1, the same as one whose box was removed.
    return state.isValid() ? state.toInt() : -1;
}

BOOL CXListCtrl::SetEdit(int nItem, int nSubItem)
{
    QTreeWidgetItem* item = Cell(List(), nItem, nSubItem);
    if (!item)
        return FALSE;
    item->setData(nSubItem, ListViewWidget::CellEditableRole, true);
    return TRUE;
}

BOOL CXListCtrl::SetReadOnly(int nItem, BOOL bReadOnly)
{
    QTreeWidgetItem* item = Cell(List(), nItem, 0);
    if (!item)
        return FALSE;
    // The mark covers the whole row and is therefore kept in column 0.
    item->setData(0, ListViewWidget::RowReadOnlyRole, bool(bReadOnly));
    return TRUE;
}

BOOL CXListCtrl::GetReadOnly(int nItem) const
{
    QTreeWidgetItem* item = Cell(List(), nItem, 0);
    return item && item->data(0, ListViewWidget::RowReadOnlyRole).toBool();
}

void CXListCtrl::EnableKeepMultiSelectStatus(BOOL bKeep)
{
    if (ListViewWidget* list = List())
        list->SetKeepSelectionOnClick(bKeep);
}

void CXListCtrl::OnCellPress(int nItem, int nSubItem)
{
    const int state = GetCheckbox(nItem, nSubItem);
    // The read-only mark is not consulted here; it only holds back the editors in OnCellClicked.
    if (state >= 0)
        SetCheckbox(nItem, nSubItem, state == 1 ? 0 : 1);
}

void CXListCtrl::OnCellClicked(int nItem, int nSubItem)
{
    if (GetCheckbox(nItem, nSubItem) >= 0 || GetReadOnly(nItem))
        return;
    // Choices come before the plain edit when a cell has both.
    if (OpenChoices(nItem, nSubItem))
        return;
    if (List()->Row(nItem)->data(nSubItem, ListViewWidget::CellEditableRole).toBool())
        OpenEdit(nItem, nSubItem);
}
