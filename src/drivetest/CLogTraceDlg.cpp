/*
 * Lets the user pick one of the service manager's log files by name. The combo is bound and filled
 * when the dialog opens; OK turns the selected text back into the list's own log pointer, which
 * the caller reads afterwards.
 */
#include "drivetest/CLogTraceDlg.h"

#include "afx/dataexchange/DDX.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"

namespace {
constexpr int kLogCombo = 3141;
constexpr int kOkButton = 3207;
}  // namespace

BEGIN_MESSAGE_MAP(CLogTraceDlg, CDialog)
ON_BN_CLICKED(kOkButton, &CLogTraceDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CLogTraceDlg::CLogTraceDlg(IServiceManager* serviceMgr, CWnd* parent) : CDialog(IDD, parent), m_pServiceMgr(serviceMgr)
{}

void CLogTraceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLogCombo, m_comboLogs);
}

BOOL CLogTraceDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds m_comboLogs to its control; adding strings
    // before it would have no window to go to.
    CDialog::OnInitDialog();
    for (const auto& [fileName, log] : m_pServiceMgr->GetLogFileList())
        m_comboLogs.AddString(log->GetDisplayName());
    m_comboLogs.SetCurSel(0);
    return TRUE;
}

void CLogTraceDlg::OnBnClickedOk()
{
    const int selected = m_comboLogs.GetCurSel();
    if (selected >= 0) {
        CString chosen;
        m_comboLogs.GetLBText(selected, chosen);
        // Looked up by name, so the combo's order need not match the list's. Of several logs with
        // one display name, the first in the list is taken.
        for (const auto& [fileName, log] : m_pServiceMgr->GetLogFileList()) {
            if (log->GetDisplayName().Compare(chosen) == 0) {
                m_pSelectedLog = log;
                break;
            }
        }
    }
    CDialog::OnOK();
}
