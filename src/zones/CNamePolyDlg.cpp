/*
 * Fills the combo box from a map it does not own and judges the typed name at OK. The name goes
 * through ZoneNameRefusal first and is then looked up in the combo box itself, so the list on
 * display is also the list of names taken.
 */
#include "zones/CNamePolyDlg.h"

#include "afx/core/ProductCaption.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"
#include "zones/ZoneNames.h"

namespace {
constexpr int kNamesCombo = 3193;
constexpr int kNameEdit = 3192;
}  // namespace

CNamePolyDlg::CNamePolyDlg(std::map<int, CString>* names, CWnd* parent) : CDialog(IDD, parent), m_pNames(names) {}

void CNamePolyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNamesCombo, m_comboNames);
    DDX_Control(pDX, kNameEdit, m_editName);
}

BOOL CNamePolyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pNames)
        for (const auto& [index, name] : *m_pNames)
            m_comboNames.AddString(name);
    m_comboNames.SetCurSel(0);
    m_editName.SetSel(0, -1);
    return TRUE;
}

void CNamePolyDlg::OnOK()
{
    m_editName.GetWindowText(m_strName);
    const char* refusal = ZoneNameRefusal(m_strName);
    // Searches from the top (-1) and ignores letter case, so "east" is refused while "East" is
    // listed.
    if (!refusal && m_comboNames.FindStringExact(-1, m_strName) != CB_ERR)
        refusal = "名称已存在";
    if (refusal) {
        MessageBox(refusal, kProductCaption, MB_ICONERROR);
        return;
    }
    CDialog::OnOK();
}
