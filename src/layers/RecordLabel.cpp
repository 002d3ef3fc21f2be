#include "layers/RecordLabel.h"

#include "basekit/project/CMapLayerSetting.h"
#include "layers/CMapLayerBase.h"

RecordLabel::RecordLabel(const CMapLayerSetting& setting, const moLib::CMoRecordset& records)
{
    if (records.IsEmpty() || !records.GetUpdatable())
        return;
    const moLib::CMoFields fields = records.GetFields();
    m_label = fields.Item(CMapLayerBase::kLabelField);
    if (m_label.IsEmpty())
        return;
    m_vecNames = setting.GetCustomLabel();
    m_detail = setting.IsLabelInDetail() != FALSE;
    for (const CString& name : m_vecNames)
        m_vecSources.push_back(fields.Item(name));
}

void RecordLabel::Write(moLib::CMoRecordset& records)
{
    if (!Labels())
        return;
    CString label;
    for (std::size_t i = 0; i < m_vecNames.size(); ++i) {
        if (m_detail)
            label += m_vecNames[i] + ":";
        // A field the layer does not have gives an empty text.
        if (!m_vecSources[i].IsEmpty())
            label += m_vecSources[i].GetValueAsString();
        label += " ";
    }
    if (label == m_label.GetValueAsString())
        return;
    records.Edit();
    m_label.SetValue(label);
    records.Update();
}
