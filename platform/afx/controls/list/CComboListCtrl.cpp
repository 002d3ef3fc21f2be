/*
 * Decides what a cell click opens: a drop-down if the cell has one, otherwise an in-place edit if
 * its column is editable. The set holds the editable columns, so an empty set means all are
 * read-only.
 */
#include "afx/controls/list/CComboListCtrl.h"

IMPLEMENT_DYNAMIC(CComboListCtrl, CListCtrlEx)

BEGIN_MESSAGE_MAP(CComboListCtrl, CListCtrlEx)
END_MESSAGE_MAP()

CComboListCtrl::CComboListCtrl() = default;
CComboListCtrl::~CComboListCtrl() = default;

void CComboListCtrl::SetColumnReadOnly(int nSubItem, BOOL bReadOnly)
{
    if (bReadOnly)
        m_editableColumns.erase(nSubItem);
    else
        m_editableColumns.insert(nSubItem);
}

BOOL CComboListCtrl::IsColumnReadOnly(int nSubItem) const
{
    return !m_editableColumns.contains(nSubItem);
}

void CComboListCtrl::OnCellClicked(int nItem, int nSubItem)
{
    if (!OpenChoices(nItem, nSubItem) && !IsColumnReadOnly(nSubItem))
        OpenEdit(nItem, nSubItem);
}
