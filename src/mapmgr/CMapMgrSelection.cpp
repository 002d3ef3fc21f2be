// The layer manager's side of the select tool's selections, one per layer name.
#include "mapmgr/CMapMgr.h"

#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolManager.h"
#include "mapmgr/LayerSelections.h"

LayerSelections* CMapMgr::GetSelectTool() const
{
    const CMoToolManager* tools = ViewAccess::GetMapPtr(m_pOwner)->GetToolManager();
    return dynamic_cast<LayerSelections*>(tools->GetTool(LayerSelections::kToolName));
}

void CMapMgr::ClearLayerSelection(CString name)
{
    if (LayerSelections* tool = GetSelectTool())
        tool->ClearSelection(name);
}

LPDISPATCH CMapMgr::GetSelectedRecords(CString name, int* selectMode)
{
    // The tool keeps the recordset, so the pointer stays valid while the selection does.
    LayerSelections* tool = GetSelectTool();
    return tool ? tool->GetSelection(name, selectMode).GetDispatch() : nullptr;
}

BOOL CMapMgr::SetSelectedRecords(const CString& name, LPDISPATCH records)
{
    LayerSelections* tool = GetSelectTool();
    return tool && tool->SetSelection(name, moLib::CMoRecordset(records)) ? TRUE : FALSE;
}
