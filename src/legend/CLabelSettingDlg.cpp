/*
 * Collects label fields with their font, colour and detail flag for the layers passed to
 * SetLayers, which has to be called before the dialog is shown. Initialisation offers the union of
 * the layers' fields and, for a single layer, loads its stored choice. The combo boxes show
 * display names, so field names are translated on the way in and translated back on OK. Each layer
 * with a setting then gets its share of the chosen fields according to its kind.
 */
#include "legend/CLabelSettingDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/CFontDialog.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "mapmgr/CMapMgr.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr UINT kTemplateId = 3126;
constexpr int kFieldCombos[] = {3147, 3175, 3176};
constexpr int kLabelChecks[] = {3177, 3178, 3179};
constexpr int kDetailCheck = 3181;
constexpr int kFontButton = 3153;

// A field without a mapped name is shown under its own name, so DisplayName and FieldName both
// fall back to their input.
CString DisplayName(const CString& field)
{
    const CString ie = g_project->GetIENameByMapName(field);
    return ie.IsEmpty() ? field : ie;
}

CString FieldName(const CString& shown)
{
    const CString field = g_project->GetMapNameByIEName(shown);
    return field.IsEmpty() ? shown : field;
}

bool Contains(const std::vector<CString>& names, const CString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

BEGIN_MESSAGE_MAP(CLabelSettingDlg, CDialog)
ON_BN_CLICKED(3177, &CLabelSettingDlg::OnLabelCheck1)
ON_BN_CLICKED(3178, &CLabelSettingDlg::OnLabelCheck2)
ON_BN_CLICKED(3179, &CLabelSettingDlg::OnLabelCheck3)
ON_BN_CLICKED(kFontButton, &CLabelSettingDlg::OnLabelFont)
END_MESSAGE_MAP()

CLabelSettingDlg::CLabelSettingDlg(CWnd* pParent) : CDialog(kTemplateId, pParent)
{
    m_lfLabel.lfHeight = 10;
    // The structure starts zeroed, so copying at most LF_FACESIZE - 1 characters leaves a
    // terminator in place.
    std::strncpy(m_lfLabel.lfFaceName, "Times", LF_FACESIZE - 1);
}

void CLabelSettingDlg::SetLayers(CMapMgr* layerManager, std::vector<CString> names)
{
    m_pLayerManager = layerManager;
    m_vecLayerNames = std::move(names);
}

void CLabelSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i) {
        DDX_Control(pDX, kFieldCombos[i], m_comboFields[static_cast<std::size_t>(i)]);
        DDX_Check(pDX, kLabelChecks[i], m_bLabel[static_cast<std::size_t>(i)]);
        DDX_CBString(pDX, kFieldCombos[i], m_strFields[static_cast<std::size_t>(i)]);
    }
    DDX_Check(pDX, kDetailCheck, m_bDetailed);
}

BOOL CLabelSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitLabelControls();
    UpdateLabelEnables();
    return TRUE;
}

BOOL CLabelSettingDlg::IsBusinessLayer(const CString& name) const
{
    return m_pLayerManager->IsDataLayer(name) || m_pLayerManager->IsAnalysisLayer(name);
}

std::vector<CString> CLabelSettingDlg::LayerFields(const CString& name) const
{
    std::vector<CString> fields;
    moLib::CMoMapLayer layer = m_pLayerManager ? m_pLayerManager->GetMapLayer(name) : moLib::CMoMapLayer();
    if (layer.IsEmpty())
        return fields;
    const moLib::CMoTableDesc desc = layer.GetRecords().GetTableDesc();
    for (short i = 0; i < desc.GetFieldCount(); ++i)
        fields.push_back(desc.GetFieldName(i));
    return fields;
}

void CLabelSettingDlg::InitLabelControls()
{
    // The union of the layers' fields: each later layer's own fields first.
    std::vector<CString> fields;
    // For a first layer with A, B and a second with B, C, own starts as B, C and gains A, giving
    // B, C, A without repeating B.
    bool first = true;
    for (const CString& name : m_vecLayerNames) {
        if (!m_pLayerManager || m_pLayerManager->GetMapLayer(name).IsEmpty())
            continue;
        std::vector<CString> own = LayerFields(name);
        if (!first)
            for (const CString& field : fields)
                if (!Contains(own, field))
                    own.push_back(field);
        fields = std::move(own);
        first = false;
    }
    for (const CString& field : fields) {
        // The composed label field is a result of this choice, so it is not offered as a source.
        if (field == CMapLayerBase::kLabelField)
            continue;
        for (CXTipComboBox& combo : m_comboFields)
            combo.AddString(DisplayName(field));
    }
    // Stored choices are loaded for a single layer only; with several, the dialog starts from its
    // defaults, and OK writes what it then holds to each one that has a setting.
    if (m_vecLayerNames.size() == 1) {
        const CString& name = m_vecLayerNames.front();
        if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name)) {
            const std::vector<CString>& labels = setting->GetCustomLabel();
            for (std::size_t i = 0; i < labels.size(); ++i) {
                // A fourth label or later shares the last slot instead of running past the arrays.
                const std::size_t slot = std::min<std::size_t>(i, 2);
                m_bLabel[slot] = TRUE;
                const int found = m_comboFields[slot].FindString(-1, DisplayName(labels[i]));
                m_comboFields[slot].SetCurSel(found);
                if (found >= 0)
                    m_comboFields[slot].GetLBText(found, m_strFields[slot]);
            }
            if (!IsBusinessLayer(name)) {
                // A non-business layer takes one label field, so the second and third boxes are
                // cleared and locked even if more labels were stored.
                for (const std::size_t slot : {1u, 2u}) {
                    m_bLabel[slot] = FALSE;
                    GetDlgItem(kLabelChecks[slot])->EnableWindow(FALSE);
                }
            }
            m_bDetailed = setting->IsLabelInDetail();
            m_lfLabel = setting->GetLabelLogFont();
            m_crLabel = setting->GetLabelColor();
        }
    }
    UpdateData(FALSE);
}

void CLabelSettingDlg::UpdateLabelEnables()
{
    for (std::size_t i = 0; i < 3; ++i)
        m_comboFields[i].EnableWindow(m_bLabel[i]);
}

void CLabelSettingDlg::OnLabelCheck1()
{
    // The ticks must be fetched first, because UpdateLabelEnables reads the members and not the
    // check boxes.
    UpdateData(TRUE);
    UpdateLabelEnables();
}

void CLabelSettingDlg::OnLabelCheck2()
{
    OnLabelCheck1();
}

void CLabelSettingDlg::OnLabelCheck3()
{
    OnLabelCheck1();
}

void CLabelSettingDlg::OnLabelFont()
{
    CFontDialog dialog(&m_lfLabel, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    // LOGFONT holds no colour, so the colour is passed in and fetched separately.
    dialog.m_cf.rgbColors = m_crLabel;
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&m_lfLabel);
    m_crLabel = dialog.GetColor();
}

void CLabelSettingDlg::ApplyLabelToSetting(CMapLayerSetting* setting, const CString& name,
                                           const std::vector<CString>& fields)
{
    setting->SetLabelInDetail(m_bDetailed);
    const bool business = IsBusinessLayer(name);
    const bool mapped = m_pLayerManager && !m_pLayerManager->GetMapLayer(name).IsEmpty();
    if (fields.empty()) {
        setting->SetCustomLabel({});
    }
    else if (mapped) {
        // fields arrives with the lowest-numbered label last. With label 1 = A and label 3 = C it
        // holds C, A: a business layer stores A, C, less the fields its table lacks, and another
        // layer stores just A.
        std::vector<CString> labels;
        if (business) {
            const std::vector<CString> own = LayerFields(name);
            for (auto field = fields.rbegin(); field != fields.rend(); ++field)
                if (Contains(own, *field))
                    labels.push_back(*field);
        }
        else {
            labels.push_back(fields.back());
        }
        setting->SetCustomLabel(labels);
    }
    // With fields chosen but no map layer, the custom labels stay as they were, while the item
    // name, font and colour are still updated.
    if (fields.empty())
        m_strLabelItem.Empty();
    else
        m_strLabelItem = business ? CString(CMapLayerBase::kLabelField) : fields.back();
    setting->SetLabelItemName(m_strLabelItem);
    setting->SetLabelLogFont(m_lfLabel);
    setting->SetLabelColor(m_crLabel);
}

void CLabelSettingDlg::OnOK()
{
    UpdateData(TRUE);
    // Label 3, 2, 1: the last entry is the lowest-numbered ticked label.
    std::vector<CString> fields;
    for (int i = 2; i >= 0; --i) {
        const auto slot = static_cast<std::size_t>(i);
        // A ticked label with an empty text is dropped, and if no label remains, the layers'
        // custom labels are cleared.
        if (m_bLabel[slot] && !m_strFields[slot].IsEmpty())
            fields.push_back(FieldName(m_strFields[slot]));
    }
    for (const CString& name : m_vecLayerNames)
        if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name))
            ApplyLabelToSetting(setting, name, fields);
    EndDialog(IDOK);
}
