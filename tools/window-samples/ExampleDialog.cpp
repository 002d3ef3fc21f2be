/*
 * Ties a dialog's controls to its members and fills its two lists when it opens. DoDataExchange is
 * the single table for both directions, and OnInitDialog runs it before the lists are filled,
 * because the list members must first be attached to their controls.
 */
#include "ExampleDialog.h"

#include "afx/dataexchange/DDX.h"

namespace {

constexpr int IDC_HORIZONTAL = 9155;
constexpr int IDC_VERTICAL = 9157;
constexpr int IDC_SHOW_LABELS = 9160;
constexpr int IDC_PARTIAL = 9162;
constexpr int IDC_EVEN_SPLIT = 9163;
constexpr int IDC_METHOD = 9145;
constexpr int IDC_NETWORKS = 9146;

}  // namespace

CExampleDialog::CExampleDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

void CExampleDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_METHOD, m_methodCombo);
    DDX_Control(pDX, IDC_NETWORKS, m_networkList);
    DDX_Text(pDX, IDC_HORIZONTAL, m_horizontal);
    DDX_Text(pDX, IDC_VERTICAL, m_vertical);
    DDX_Check(pDX, IDC_SHOW_LABELS, m_showLabels);
    DDX_Check(pDX, IDC_PARTIAL, m_partial);
    // The id names the first button of the radio group, and the member holds the chosen button's
    // index from 0.
    DDX_Radio(pDX, IDC_EVEN_SPLIT, m_segmentMethod);
    DDX_CBIndex(pDX, IDC_METHOD, m_method);
}

BOOL CExampleDialog::OnInitDialog()
{
    // The controls are attached before they are filled, the values shown after.
    UpdateData(FALSE);
    for (const char* method : {"自定义分段", "平均分段"})
        m_methodCombo.AddString(method);
    for (const char* network : {"GSM", "TD-SCDMA", "WCDMA", "LTE", "CDMA"})
        m_networkList.AddString(network);
    // Searching from -1 covers the whole list, and choosing by text keeps the selection right if
    // the entries are reordered.
    m_networkList.SetCurSel(m_networkList.FindStringExact(-1, "LTE"));
    // The base class shows the values again, now that the combo box has entries for m_method to
    // select.
    return CDialog::OnInitDialog();
}
