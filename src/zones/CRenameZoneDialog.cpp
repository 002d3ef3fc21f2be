/*
 * Shows the names in use and judges the new name at OK. The caller owns the vector of names and
 * presets the texts before DoModal, since the first data exchange copies them into the edits.
 */
#include "zones/CRenameZoneDialog.h"

#include "afx/core/ProductCaption.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"
#include "zones/ZoneNames.h"

namespace {
constexpr int kNamesCombo = 3200;
constexpr int kZoneNameEdit = 3201;
constexpr int kNewNameEdit = 3202;
}  // namespace

CRenameZoneDialog::CRenameZoneDialog(std::vector<CString>* namesInUse, CWnd* parent)
    : CDialog(IDD, parent), m_pNamesInUse(namesInUse)
{}

void CRenameZoneDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNamesCombo, m_comboNames);
    DDX_Text(pDX, kZoneNameEdit, m_strZoneName);
    DDX_Text(pDX, kNewNameEdit, m_strNewName);
}

BOOL CRenameZoneDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pNamesInUse)
        for (const CString& name : *m_pNamesInUse)
            m_comboNames.AddString(name);
    m_comboNames.SetCurSel(0);
    return TRUE;
}

void CRenameZoneDialog::OnOK()
{
    UpdateData(TRUE);
    // A preset name is normally among the names in use already, so without this exemption pressing
    // OK on an unchanged name would be refused. An empty preset exempts nothing.
    const bool kept = !m_strKeptName.IsEmpty() && ZoneNamesClash(m_strNewName, m_strKeptName);
    const char* refusal = nullptr;
    // An empty or kept name skips both tests and leaves refusal null, which means accepted.
    if (!m_strNewName.IsEmpty() && !kept) {
        refusal = ZoneNameRefusal(m_strNewName);
        if (!refusal && m_pNamesInUse && HasClashingName(*m_pNamesInUse, m_strNewName))
            refusal = "名称已使用";
    }
    if (refusal) {
        MessageBox(refusal, kProductCaption, MB_ICONERROR);
        return;
    }
    CDialog::OnOK();
}
