#pragma once
// The zone import dialog (dialog 2062 "区域导入"): the source file (typed or browsed) and the
// mode, 0 replacing the zones, 1 adding to them. OK needs a source path naming an existing file.

#include "afx/dialogs/CDialog.h"

class CImportZoneDialog : public CDialog {
public:
    enum { IDD = 2062 };

    explicit CImportZoneDialog(CWnd* parent = nullptr);

    CString m_strSourcePath;
    int m_nMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};
