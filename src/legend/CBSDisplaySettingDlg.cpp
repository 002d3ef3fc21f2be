#include "legend/CBSDisplaySettingDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"

#include <cstdlib>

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
    for (int radius = kMinRadius; radius <= kMaxRadius; radius += kRadiusStep) {
        CString text;
        text.Format("%d", radius);
        const int index = m_comboRadius.AddString(text);
        if (text == m_strRadius)
            m_comboRadius.SetCurSel(index);
    }
    return TRUE;
}

void CBSDisplaySettingDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int radius = std::atoi(m_strRadius.GetString());
    if (radius < kMinRadius || radius > kMaxRadius) {
        AfxMessageBox("请输入50 至 5000 之间的数!", MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}
