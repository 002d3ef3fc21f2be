#pragma once
// A report list whose cells may hold a drop-down list of choices. A click on such a cell
// opens it; picking a text puts the text into the cell and sends WM_CELL_EDITED to the
// list's parent with the row in wParam and the column in lParam.

#include "afx/controls/list/CListCtrl.h"
#include "afx/core/CStringArray.h"

constexpr UINT WM_CELL_EDITED = WM_USER + 101;

class CListCtrlEx : public CListCtrl {
    DECLARE_DYNAMIC(CListCtrlEx)
public:
    CListCtrlEx();
    ~CListCtrlEx() override;

    BOOL SetComboBox(int nItem, int nSubItem, const CStringArray& choices);

protected:
    void OnCellClicked(int nItem, int nSubItem) override;
    // Opens the cell's drop-down; FALSE when the cell has none.
    BOOL OpenChoices(int nItem, int nSubItem);
    // Opens an in-place edit on the cell.
    void OpenEdit(int nItem, int nSubItem);

    DECLARE_MESSAGE_MAP()
};
