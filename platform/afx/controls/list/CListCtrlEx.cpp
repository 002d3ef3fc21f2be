/*
 * Lets single cells carry a list of choices and opens editors over them. The choices are data on
 * the row's item, stored under the cell's column, so they vanish with the row, and their mere
 * presence makes a click open the drop-down.
 */
#include "afx/controls/list/CListCtrlEx.h"

#include "afx/controls/list/InPlaceCellEditor.h"
#include "afx/controls/list/ListViewWidget.h"

IMPLEMENT_DYNAMIC(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx() = default;
CListCtrlEx::~CListCtrlEx() = default;

BOOL CListCtrlEx::SetComboBox(int nItem, int nSubItem, const CStringArray& choices)
{
    ListViewWidget* list = List();
    QTreeWidgetItem* row = list ? list->Row(nItem) : nullptr;
    if (!row || nSubItem < 0 || nSubItem >= list->columnCount())
        return FALSE;
    QStringList texts;
    for (INT_PTR i = 0; i < choices.GetSize(); ++i)
        texts.push_back(QString::fromUtf8(static_cast<LPCTSTR>(choices[i])));
    // A second call replaces the earlier choices. An empty array still marks the cell, because the
    // stored value is valid.
    row->setData(nSubItem, ListViewWidget::CellChoicesRole, texts);
    return TRUE;
}

BOOL CListCtrlEx::OpenChoices(int nItem, int nSubItem)
{
    ListViewWidget* list = List();
    // The row must exist; neither it nor the list is checked here.
    const QVariant choices = list->Row(nItem)->data(nSubItem, ListViewWidget::CellChoicesRole);
    if (!choices.isValid())
        return FALSE;
    InPlaceCellEditor::OpenChoices(list, nItem, nSubItem, choices.toStringList());
    return TRUE;
}

void CListCtrlEx::OpenEdit(int nItem, int nSubItem)
{
    InPlaceCellEditor::OpenEdit(List(), nItem, nSubItem);
}

void CListCtrlEx::OnCellClicked(int nItem, int nSubItem)
{
    OpenChoices(nItem, nSubItem);
}
