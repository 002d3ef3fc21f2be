/*
 * Lists the layer's long integer fields under their IE names and, on OK, makes the chosen one the
 * field the layer is coloured by. The setting stores map field names while the user sees IE names,
 * so the project translates in both directions. SetSettingAndLayer has to come before the dialog
 * is shown, since the list is filled from the layer.
 */
#include "legend/CBSSettingDlg.h"

#include "afx/dataexchange/DDX.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"

namespace {
constexpr UINT kTemplateId = 3122;
constexpr int kFieldCombo = 3142;
// The field type of long integer columns.
constexpr long kLongField = 3;
}  // namespace

CBSSettingDlg::CBSSettingDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CBSSettingDlg::SetSettingAndLayer(CMapLayerSetting* setting, CMapLayerBase* layer)
{
    m_pSetting = setting;
    m_pLayer = layer;
}

void CBSSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kFieldCombo, m_comboField);
}

BOOL CBSSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    moLib::CMoMapLayer mapLayer = m_pLayer ? m_pLayer->GetMapLayer() : moLib::CMoMapLayer();
    // Without a map layer the list stays empty, and OK then changes nothing.
    if (mapLayer.IsEmpty())
        return TRUE;
    const moLib::CMoFields fields = mapLayer.GetRecords().GetFields();
    for (long i = 0; i < fields.GetCount(); ++i) {
        const moLib::CMoField field = fields.Item(i);
        const CString ie = g_project->GetIENameByMapName(field.GetName());
        // A field the project knows no IE for is left out.
        if (field.GetType() == kLongField && !ie.IsEmpty())
            m_comboField.AddString(ie);
    }
    const CString present = m_pSetting ? g_project->GetIENameByMapName(m_pSetting->GetColorRenderName()) : CString();
    if (!present.IsEmpty())
        m_comboField.SelectString(-1, present);
    return TRUE;
}

void CBSSettingDlg::OnOK()
{
    UpdateData(TRUE);
    const int selected = m_comboField.GetCurSel();
    if (selected >= 0 && m_pSetting && m_pLayer) {
        CString ie;
        m_comboField.GetLBText(selected, ie);
        m_pSetting->SetColorRenderName(g_project->GetMapNameByIEName(ie));
        // The legend tables built for the former field are cleared before the render mode is set
        // for the new one.
        m_pLayer->ClearLegendTables();
        m_pLayer->SetRenderMode(g_project->GetIEValueTypeByName(ie));
    }
    EndDialog(IDOK);
}
