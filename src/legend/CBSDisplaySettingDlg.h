#pragma once
// The cell display dialog (template 3130): the radius in metres with which a cell layer draws
// its sectors, typed or picked from 50 to 5000.

#include "afx/controls/CXTipComboBox.h"
#include "afx/core/CString.h"
#include "afx/dialogs/CDialog.h"

class CBSDisplaySettingDlg : public CDialog {
public:
    explicit CBSDisplaySettingDlg(int radius);

    CString m_strRadius;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CXTipComboBox m_comboRadius;
};
