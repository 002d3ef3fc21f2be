// The layer manager's side of the select tool's selections, one per layer name.
#include "mapmgr/CMapMgr.h"

#include "mapctl/CMoToolManager.h"
#include "tools/CMoToolSelect.h"
#include "view/CGeopane.h"

CMoToolSelect* CMapMgr::GetSelectTool() const
{
    const CMoToolManager* tools = m_pOwner->GetMapPtr()->GetToolManager();
    return dynamic_cast<CMoToolSelect*>(tools->GetTool(CMoToolSelect::ToolName().GetString()));
}

void CMapMgr::ClearLayerSelection(CString name)
{
    if (CMoToolSelect* tool = GetSelectTool())
        tool->ClearSelection(name);
}

LPDISPATCH CMapMgr::GetSelectedRecords(CString name, int* selectMode)
{
    // The tool keeps the recordset, so the pointer stays valid while the selection does.
    CMoToolSelect* tool = GetSelectTool();
    return tool ? tool->GetSelection(name, selectMode).GetDispatch() : nullptr;
}

BOOL CMapMgr::SetSelectedRecords(const CString& name, LPDISPATCH records)
{
    CMoToolSelect* tool = GetSelectTool();
    return tool && tool->SetSelection(name, moLib::CMoRecordset(records)) ? TRUE : FALSE;
}
