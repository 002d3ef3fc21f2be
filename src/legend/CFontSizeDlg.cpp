/*
 * Keeps the size as text shared between the combo box and the caller: the constructor formats the
 * number, initialisation fills the list and selects the matching entry, and OK accepts the text
 * only once it parses to a number in range.
 */
#include "legend/CFontSizeDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"

#include <cstdlib>

namespace {
constexpr UINT kTemplateId = 3124;
constexpr int kSizeCombo = 3143;
constexpr int kMinSize = 8;
constexpr int kMaxSize = 32;
}  // namespace

CFontSizeDlg::CFontSizeDlg(int size) : CDialog(kTemplateId, nullptr)
{
    m_strSize.Format("%d", size);
}

int CFontSizeDlg::GetSize() const
{
    return std::atoi(m_strSize.GetString());
}

void CFontSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSizeCombo, m_comboSize);
    DDX_Text(pDX, kSizeCombo, m_strSize);
}

BOOL CFontSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        CString text;
        text.Format("%d", size);
        const int index = m_comboSize.AddString(text);
        if (text == m_strSize)
            m_comboSize.SetCurSel(index);
    }
    return TRUE;
}

void CFontSizeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int size = GetSize();
    // atoi yields 0 for text without a leading number, so an empty or non-numeric entry fails the
    // lower bound and the dialog stays open.
    if (size < kMinSize || size > kMaxSize) {
        AfxMessageBox("请输入8 至 32 之间的数!", MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}
