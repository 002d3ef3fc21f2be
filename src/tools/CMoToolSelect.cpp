#include "tools/CMoToolSelect.h"

CString CMoToolSelect::GetToolName() { return ToolName(); }

void CMoToolSelect::Reset()
{
    CMoToolEx::Reset();
    m_selections.clear();
}

moLib::CMoRecordset CMoToolSelect::GetSelection(const CString& layerName, int* mode) const
{
    const auto selection = m_selections.find(layerName);
    if (selection == m_selections.end())
        return {};
    if (mode)
        *mode = m_nSelectMode;
    return selection->second;
}

int CMoToolSelect::SetSelection(const CString& layerName, const moLib::CMoRecordset& records)
{
    if (records.IsEmpty() || records.GetEOF())
        return 0;
    m_selections[layerName] = records;
    return 1;
}

void CMoToolSelect::ClearSelection(const CString& layerName)
{
    m_selections.erase(layerName);
}

CString CMoToolSelect::ToolName()
{
    static const CString sToolName("ToolSelect");
    return sToolName;
}

moLib::CMoToolEx* CMoToolSelect::CreateTool() { return new CMoToolSelect; }
