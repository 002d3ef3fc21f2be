#pragma once
// A report list with check boxes in any cell, drop-down cells (CListCtrlEx) and cells
// edited in place, which a read-only row refuses.
//
// A cell's box is -1 (none), 0 (not ticked) or 1 (ticked). A left press in a cell with a
// box flips it between 0 and 1 before the parent hears NM_CLICK, so the click handler
// reads the new state. With the multi-selection kept, a press on a selected row leaves
// the selection as it is.

#include "afx/controls/list/CListCtrlEx.h"

class CXListCtrl : public CListCtrlEx {
    DECLARE_DYNAMIC(CXListCtrl)
public:
    CXListCtrl();
    ~CXListCtrl() override;

    BOOL SetCheckbox(int nItem, int nSubItem, int nCheckedState);
    int GetCheckbox(int nItem, int nSubItem) const;
    BOOL SetEdit(int nItem, int nSubItem);
    BOOL SetReadOnly(int nItem, BOOL bReadOnly = TRUE);
    BOOL GetReadOnly(int nItem) const;
    void EnableKeepMultiSelectStatus(BOOL bKeep);

protected:
    void OnCellPress(int nItem, int nSubItem) override;
    void OnCellClicked(int nItem, int nSubItem) override;

    DECLARE_MESSAGE_MAP()
};
