/*
 * Offers the radius as editable text with a list of choices, and closes with OK only on a number
 * within the limits.
 */
#include "legend/CBSDisplaySettingDlg.h"

#include "afx/dataexchange/DDX.h"
#include "legend/NumberChoices.h"

namespace {
constexpr UINT kTemplateId = 3130;
constexpr int kRadiusCombo = 3146;
constexpr int kMinRadius = 50;
constexpr int kMaxRadius = 5000;
constexpr int kRadiusStep = 50;
}  // namespace

CBSDisplaySettingDlg::CBSDisplaySettingDlg(int radius) : CDialog(kTemplateId, nullptr)
{
    m_strRadius.Format("%d", radius);
}

void CBSDisplaySettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kRadiusCombo, m_comboRadius);
    DDX_Text(pDX, kRadiusCombo, m_strRadius);
}

BOOL CBSDisplaySettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Filled after the base call, which attaches the combo box through DoDataExchange.
    AddNumberChoices(m_comboRadius, kMinRadius, kMaxRadius, kRadiusStep, m_strRadius);
    return TRUE;
}

void CBSDisplaySettingDlg::OnOK()
{
    // UpdateData copies the typed text into m_strRadius before it is checked; a failed check keeps
    // the dialog open.
    if (UpdateData(TRUE) && CheckNumberChoice(m_strRadius, kMinRadius, kMaxRadius, "请输入50 至 5000 之间的数!"))
        EndDialog(IDOK);
}
