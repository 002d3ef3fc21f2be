#pragma once
// The class-break dialog (template 3128): the ranges of one IE, split evenly into 1 to 10 or
// edited one by one, each with its interval type. OK stores them in the project's and the system
// project's parameters; IDOK only when something was stored.

#include "afx/controls/CXTipComboBox.h"
#include "afx/controls/list/CListCtrlEx.h"
#include "afx/core/CString.h"
#include "afx/dialogs/CDialog.h"
#include "legend/RangeRows.h"

#include <vector>

class CRangeSettingDlg : public CDialog {
public:
    explicit CRangeSettingDlg(CWnd* pParent = nullptr);

    void SetIEName(const CString& name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelchangeMethod();
    afx_msg void OnCalc();
    afx_msg void OnAdd();
    afx_msg void OnUpdateRange();
    afx_msg void OnDeleteRange();
    afx_msg void OnListChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnTypeEdited(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LoadSegments();
    void FillList();
    void UpdateControls();
    void ShowSelection();
    void ReadTypes();
    // The typed bounds lie in order inside the IE's range; FALSE after the message.
    BOOL CheckBounds(double& lower, double& upper);
    [[nodiscard]] int SelectedRow() const;
    // The IE's value range; FALSE when the parameters know no such IE.
    BOOL GetIERange(double& min, double& max) const;
    void ClearBoundEdits();
    // Nothing differs from the stored segments.
    [[nodiscard]] bool IsUnchanged() const;

    CXTipComboBox m_comboMethod;
    CListCtrlEx m_listRanges;
    CString m_strLower;
    CString m_strUpper;
    CString m_strIEName;
    BOOL m_bCustom = TRUE;
    BOOL m_bFloating = TRUE;
    CString m_strCount;
    std::vector<RangeItem> m_rows;
};
