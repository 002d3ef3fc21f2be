#pragma once
// The symbol size dialog (template 3124): a point size from 8 to 32, typed or picked.

#include "afx/controls/CXTipComboBox.h"
#include "afx/core/CString.h"
#include "afx/dialogs/CDialog.h"

class CFontSizeDlg : public CDialog {
public:
    explicit CFontSizeDlg(int size);

    [[nodiscard]] int GetSize() const;

    CString m_strSize;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CXTipComboBox m_comboSize;
};
