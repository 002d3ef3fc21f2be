/*
 * Lets the user type a layer's two offsets or leave with the choice to set them by tool. The texts
 * are the working state: SetOffset fills them before the dialog runs, each keystroke is taken into
 * them or undone from them, and GetOffset parses them afterwards.
 */
#include "legend/COffsetSettingDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"
#include "basekit/util/Numbers.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr UINT kTemplateId = 3118;
constexpr int kEditX = 3155;
constexpr int kEditY = 3157;
constexpr int kOffsetTool = 3159;
constexpr int kReset = 3161;
constexpr double kMaxOffset = 10000000.0;

// "0" is zero; any other text that reads as 0 is no number.
bool ReadOffset(const CString& text, double& value)
{
    if (text == "0") {
        value = 0.0;
        return true;
    }
    // atof gives 0 when no number leads the text, so an empty box or a lone "-" is refused.
    value = std::atof(text.GetString());
    return value != 0.0;
}
}  // namespace

BEGIN_MESSAGE_MAP(COffsetSettingDlg, CDialog)
ON_BN_CLICKED(kOffsetTool, &COffsetSettingDlg::OnOffsetTool)
ON_BN_CLICKED(kReset, &COffsetSettingDlg::OnReset)
ON_EN_CHANGE(kEditX, &COffsetSettingDlg::OnEditChangeX)
ON_EN_CHANGE(kEditY, &COffsetSettingDlg::OnEditChangeY)
END_MESSAGE_MAP()

COffsetSettingDlg::COffsetSettingDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void COffsetSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kEditX, m_editX);
    DDX_Control(pDX, kEditY, m_editY);
    DDX_Text(pDX, kEditX, m_strX);
    DDX_Text(pDX, kEditY, m_strY);
}

void COffsetSettingDlg::SetOffset(int x, int y)
{
    m_nX = x;
    m_nY = y;
    m_strX.Format("%d", x);
    m_strY.Format("%d", y);
}

void COffsetSettingDlg::GetOffset(int& x, int& y)
{
    m_nX = static_cast<int>(std::atol(m_strX.GetString()));
    m_nY = static_cast<int>(std::atol(m_strY.GetString()));
    x = m_nX;
    y = m_nY;
}

void COffsetSettingDlg::CheckTyping(CEdit& edit)
{
    CString text;
    edit.GetWindowText(text);
    if (IsInputInt(text)) {
        UpdateData(TRUE);
        return;
    }
    // The member texts still hold the last accepted input, so writing them back undoes the
    // keystroke; the caret is then put back at the end.
    UpdateData(FALSE);
    CString shown;
    edit.GetWindowText(shown);
    edit.SetSel(shown.GetLength(), shown.GetLength());
}

void COffsetSettingDlg::OnEditChangeX()
{
    if (m_editX.GetSafeHwnd())
        CheckTyping(m_editX);
}

void COffsetSettingDlg::OnEditChangeY()
{
    if (m_editY.GetSafeHwnd())
        CheckTyping(m_editY);
}

void COffsetSettingDlg::OnReset()
{
    m_strX = "0";
    m_strY = "0";
    UpdateData(FALSE);
}

void COffsetSettingDlg::OnOffsetTool()
{
    // The base OnOK is called directly, so the typed offsets are not checked on this way out.
    m_bOffsetByTool = TRUE;
    CDialog::OnOK();
}

BOOL COffsetSettingDlg::CheckOffsets()
{
    double x = 0.0;
    double y = 0.0;
    const bool readX = ReadOffset(m_strX, x);
    const bool readY = ReadOffset(m_strY, y);
    BOOL valid = readX && readY ? TRUE : FALSE;
    // The limit itself is allowed: 10000000 passes, 10000001 does not.
    if (std::fabs(x) > kMaxOffset || std::fabs(y) > kMaxOffset) {
        AfxMessageBox("请输入介于-10000000 至 10000000之间的数!", MB_OK | MB_ICONSTOP);
        valid = FALSE;
    }
    if (!valid)
        AfxMessageBox("请输入有效数字!", MB_OK | MB_ICONSTOP);
    return valid;
}

void COffsetSettingDlg::OnOK()
{
    if (!UpdateData(TRUE) || !CheckOffsets())
        return;
    // The exchange has already run above, so the base OnOK, which would repeat it, is bypassed.
    EndDialog(IDOK);
}
