#pragma once
// The log-file choice dialog (template 2086): one combo box of the host's open log files by
// display name; OK gives back the host's log object of the chosen name.

#include "afx/controls/CXTipComboBox.h"
#include "afx/dialogs/CDialog.h"

class ILogFile;
class IServiceManager;

class CLogTraceDlg : public CDialog {
public:
    enum { IDD = 2086 };

    explicit CLogTraceDlg(IServiceManager* serviceMgr, CWnd* parent = nullptr);

    // The log object chosen by OK; null before, after Cancel and when no log has the typed name.
    [[nodiscard]] ILogFile* GetSelectedLog() const noexcept { return m_pSelectedLog; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()

private:
    IServiceManager* m_pServiceMgr;
    ILogFile* m_pSelectedLog = nullptr;
    CXTipComboBox m_comboLogs;
};
