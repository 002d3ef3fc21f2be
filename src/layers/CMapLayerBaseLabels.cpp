// The layer base's label field and the legend's colour and size tables.
#include "layers/CMapLayerBase.h"

#include "basekit/project/CProject.h"
#include "layers/RecordLabel.h"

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

}  // namespace

BOOL CMapLayerBase::ApplyLabels()
{
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName);
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (!setting || layer.IsEmpty())
        return FALSE;
    moLib::CMoRecordset records = layer.GetRecords();
    RecordLabel labels(*setting, records);
    if (!labels.Labels())
        return FALSE;
    // Without label fields every label is empty: when they all are already, the records need
    // not be read.
    if (labels.Blank() && m_bLabelsBlank)
        return TRUE;
    // Most loads leave every label as it is: the files are then not written again.
    records.SetAutoFlush(FALSE);
    labels.WriteAll(records);
    records.SetAutoFlush(TRUE);
    ReportWriteFailure();
    m_bLabelsBlank = labels.Blank();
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
