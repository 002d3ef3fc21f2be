#pragma once
// A report list with drop-down cells (CListCtrlEx) whose columns may also be edited in
// place. Every column starts read-only; a click on a cell of an editable column opens an
// edit after the parent has seen NM_CLICK (so its click handler can still make the column
// read-only). The edited text goes into the cell and WM_CELL_EDITED goes to the parent.

#include <set>

#include "afx/controls/list/CListCtrlEx.h"

class CComboListCtrl : public CListCtrlEx {
    DECLARE_DYNAMIC(CComboListCtrl)
public:
    CComboListCtrl();
    ~CComboListCtrl() override;

    void SetColumnReadOnly(int nSubItem, BOOL bReadOnly = TRUE);
    BOOL IsColumnReadOnly(int nSubItem) const;

protected:
    void OnCellClicked(int nItem, int nSubItem) override;

    DECLARE_MESSAGE_MAP()

private:
    std::set<int> m_editableColumns;
};
