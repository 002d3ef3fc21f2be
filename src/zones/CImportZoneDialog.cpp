/*
 * Moves the path and the mode between the controls and the members with UpdateData, for browsing
 * as well as for OK. Browsing fills in the path and leaves the dialog open; OnOK tests whatever
 * path stands there, typed or browsed.
 */
#include "zones/CImportZoneDialog.h"

#include "afx/core/ProductCaption.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/MessageBox.h"
#include "mapctl/MapFilePath.h"

namespace {
constexpr int kSourceEdit = 3195;
constexpr int kBrowseButton = 3196;
constexpr int kReplaceRadio = 3197;
}  // namespace

BEGIN_MESSAGE_MAP(CImportZoneDialog, CDialog)
ON_BN_CLICKED(kBrowseButton, &CImportZoneDialog::OnBrowse)
END_MESSAGE_MAP()

CImportZoneDialog::CImportZoneDialog(CWnd* parent) : CDialog(IDD, parent) {}

void CImportZoneDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kSourceEdit, m_strSourcePath);
    // Holds the index of the checked button in the group that starts at kReplaceRadio.
    DDX_Radio(pDX, kReplaceRadio, m_nMode);
}

void CImportZoneDialog::OnBrowse()
{
    // Fetches the chosen mode first, because the UpdateData(FALSE) below writes both members back
    // to the controls.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, "*.shp", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLESIZING,
                       "图层文件(*.shp)|*.shp||", this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strSourcePath = dialog.GetPathName();
    UpdateData(FALSE);
}

void CImportZoneDialog::OnOK()
{
    UpdateData(TRUE);
    if (m_strSourcePath.IsEmpty() || !FileExists(m_strSourcePath)) {
        MessageBox("文件路径无效", kProductCaption, MB_ICONERROR);
        return;
    }
    CDialog::OnOK();
}
