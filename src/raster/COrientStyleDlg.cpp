/*
 * Asks how an image is to be positioned and records each click in m_bAutoOrient at once, so the
 * choice can be read from the object after the dialog closes.
 */
#include "raster/COrientStyleDlg.h"

namespace {

constexpr int kManualId = 3103;
constexpr int kAutomaticId = 3105;

}  // namespace

BEGIN_MESSAGE_MAP(COrientStyleDlg, CDialog)
ON_BN_CLICKED(kManualId, &COrientStyleDlg::OnManual)
ON_BN_CLICKED(kAutomaticId, &COrientStyleDlg::OnAutomatic)
END_MESSAGE_MAP()

COrientStyleDlg::COrientStyleDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL COrientStyleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both buttons are set from the member, so a value stored before the dialog opens is shown.
    CheckDlgButton(kAutomaticId, m_bAutoOrient ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kManualId, m_bAutoOrient ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

void COrientStyleDlg::OnManual()
{
    m_bAutoOrient = 0;
}

void COrientStyleDlg::OnAutomatic()
{
    m_bAutoOrient = 1;
}
