// The layer base's label field and the legend's colour and size tables.
#include "layers/CMapLayerBase.h"

#include "basekit/project/CProject.h"
#include "mapctl/MapLayerFunctions.h"

#include <algorithm>

namespace {

constexpr int kDefaultLegendColor = 65535;
constexpr int kDefaultLegendSize = 8;

std::vector<LegendEntry>::iterator FindEntry(std::vector<LegendEntry>& table, const CString& text)
{
    return std::find_if(table.begin(), table.end(), [&](const LegendEntry& entry) { return entry.text == text; });
}

int ValueOf(std::vector<LegendEntry>& table, const CString& text, int absent)
{
    const auto entry = FindEntry(table, text);
    return entry == table.end() ? absent : entry->value;
}

void SetValueOf(std::vector<LegendEntry>& table, const CString& text, int value)
{
    if (const auto entry = FindEntry(table, text); entry != table.end())
        entry->value = value;
}

// The text of a record's field; empty for a field the layer does not have.
CString TextOf(const moLib::CMoField& field)
{
    return field.IsEmpty() ? CString() : field.GetValueAsString();
}

} // namespace

BOOL CMapLayerBase::ApplyLabels()
{
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName);
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (!setting || layer.IsEmpty())
        return FALSE;
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    if (!records.GetUpdatable() || fields.Item(kLabelField).IsEmpty())
        return FALSE;
    const moLib::CMoField labelField = fields.Item(kLabelField);
    const std::vector<CString>& names = setting->GetCustomLabel();
    std::vector<moLib::CMoField> labelFields;
    for (const CString& name : names)
        labelFields.push_back(fields.Item(name));
    records.SetAutoFlush(FALSE);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        CString label;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (setting->IsLabelInDetail())
                label += names[i] + ":";
            label += TextOf(labelFields[i]) + " ";
        }
        // Most loads leave most labels as they are: rewriting them would cost a second pass.
        if (label == labelField.GetValueAsString())
            continue;
        records.Edit();
        SetFieldValue(fields, kLabelField, label);
        records.Update();
    }
    records.SetAutoFlush(TRUE);
    return TRUE;
}

int CMapLayerBase::GetLegendColor(CString text)
{
    return ValueOf(m_vecColorLegend, text, kDefaultLegendColor);
}

void CMapLayerBase::SetLegendColor(CString text, int colour)
{
    SetValueOf(m_vecColorLegend, text, colour);
}

int CMapLayerBase::GetLegendSize(CString text)
{
    return ValueOf(m_vecSizeLegend, text, kDefaultLegendSize);
}

void CMapLayerBase::SetLegendSize(CString text, int size)
{
    SetValueOf(m_vecSizeLegend, text, size);
}

void CMapLayerBase::ClearLegendTables()
{
    m_vecColorLegend.clear();
    m_vecSizeLegend.clear();
}

void CMapLayerBase::GetColorLegend(std::vector<LegendEntry>& entries)
{
    entries = m_vecColorLegend;
}

void CMapLayerBase::GetSizeLegend(std::vector<LegendEntry>& entries)
{
    entries = m_vecSizeLegend;
}
