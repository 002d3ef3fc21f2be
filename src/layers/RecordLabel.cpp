/*
 * Composes each feature's label from the fields the setting names and stores it in the label
 * field, for the current record or for all of them at once. The constructor looks the fields up
 * once; both ways of writing then share LabelOf and differ in how a field's text is read. A label
 * equal to the stored one is not written again.
 */
#include "layers/RecordLabel.h"

#include "basekit/project/CMapLayerSetting.h"
#include "layers/CMapLayerBase.h"

#include <optional>

RecordLabel::RecordLabel(const CMapLayerSetting& setting, const moLib::CMoRecordset& records)
{
    // Returning here leaves m_label empty, which is what makes Labels() false and both writers do
    // nothing.
    if (records.IsEmpty() || !records.GetUpdatable())
        return;
    const moLib::CMoFields fields = records.GetFields();
    m_label = fields.Item(CMapLayerBase::kLabelField);
    if (m_label.IsEmpty())
        return;
    m_vecNames = setting.GetCustomLabel();
    m_detail = setting.IsLabelInDetail() != FALSE;
    // A missing field keeps its place too, because LabelOf pairs names and sources by index.
    for (const CString& name : m_vecNames)
        m_vecSources.push_back(fields.Item(name));
}

template <typename TextOf>
CString RecordLabel::LabelOf(const TextOf& textOf) const
{
    CString label;
    for (std::size_t i = 0; i < m_vecNames.size(); ++i) {
        if (m_detail)
            label += m_vecNames[i] + ":";
        // A field the layer does not have gives an empty text.
        if (!m_vecSources[i].IsEmpty())
            label += textOf(m_vecSources[i]);
        // The trailing space stays: CI 12 and LAC 7 in detail give "CI:12 LAC:7 ".
        label += " ";
    }
    return label;
}

void RecordLabel::Write(moLib::CMoRecordset& records)
{
    if (!Labels())
        return;
    const CString label = LabelOf([](const moLib::CMoField& field) { return field.GetValueAsString(); });
    if (label == m_label.GetValueAsString())
        return;
    records.Edit();
    m_label.SetValue(label);
    records.Update();
}

void RecordLabel::WriteAll(moLib::CMoRecordset& records)
{
    if (!Labels())
        return;
    const int target = m_label.GetIndex();
    records.SetFieldValues(target, [&](std::uint32_t feature) -> std::optional<moLib::AttributeValue> {
        // "Shape" reads as an empty text, as GetValueAsString gives it.
        const auto textOf = [&](const moLib::CMoField& field) {
            const int index = field.GetIndex();
            return index < 0 ? CString() : moLib::CMoField::TextOf(records.ValueAt(feature, index));
        };
        CString label = LabelOf(textOf);
        if (label == moLib::CMoField::TextOf(records.ValueAt(feature, target)))
            return std::nullopt;
        return label;
    });
}
