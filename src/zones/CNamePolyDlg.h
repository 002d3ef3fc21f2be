#pragma once
// The naming dialog of a new zone (dialog 2061 "区域命名"): the existing zones in a combo box and
// an edit for the new name. OK accepts a name that is not blank, fits the zone file and clashes
// with no existing zone (ZoneNames.h); otherwise a message says why and the dialog stays.

#include "afx/controls/CComboBox.h"
#include "afx/controls/CEdit.h"
#include "afx/dialogs/CDialog.h"

#include <map>

class CNamePolyDlg : public CDialog {
public:
    enum { IDD = 2061 };

    // names: the view's zone names, shown in the combo box.
    CNamePolyDlg(std::map<int, CString>* names, CWnd* parent);

    // The accepted name as typed (not trimmed).
    [[nodiscard]] CString GetName() const { return m_strName; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_comboNames;
    CEdit m_editName;
    CString m_strName;
    std::map<int, CString>* m_pNames;
};
