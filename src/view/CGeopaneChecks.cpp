// The view's entries of the network checks: the cell-analysis bar's commands, the check layers'
// lines and the judged antenna directions after every redraw, and the host's emptying of the
// neighbour modification log.
#include "view/CGeopane.h"

#include "afx/frames/CFrameWnd.h"
#include "checks/CCellCheckLayer.h"
#include "layers/ViewAccess.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/MapLayerFunctions.h"
#include "tools/CMoToolCellAntennaJudge.h"
#include "tools/CMoToolCellOptVerify.h"
#include "tools/CMoToolFCCVerify.h"
#include "tools/CMoToolFCVerify.h"
#include "tools/CMoToolFDCVerify.h"
#include "tools/CMoToolNCellVerify.h"
#include "tools/CMoToolSameCodeVerify.h"
#include "tools/CMoToolTDGSMNCellVerify.h"
#include "view/MapCommandIds.h"
#include "view/MapFrameServices.h"
#include "view/SelectToolByCommand.h"

// Shared path of the verify commands: selects the tool, then gives it the map manager and the
// check type. The result is null when the tool manager has no tool of that name, so callers must
// test it before further setup.
template <class Tool>
CMoToolCellVerify* CGeopane::SelectVerifyTool(MapLayerTypeEnum checkType)
{
    SelectToolByCommand<Tool>(TRUE);
    // The cast is unchecked: Tool must derive from CMoToolCellVerify, and its ToolName must be the
    // name under which that same class is registered.
    auto* tool = static_cast<CMoToolCellVerify*>(m_map.GetToolManager()->GetTool(Tool::ToolName()));
    if (tool) {
        tool->SetMapMgr(&m_mapMgr);
        tool->SetCheckType(checkType);
    }
    return tool;
}

void CGeopane::OnMapNBorCellVerify()
{
    SelectVerifyTool<CMoToolNCellVerify>(MapLayerNeighbourCellQuery);
}

// The query commands go straight to the map manager and select no tool here, unlike their verify
// counterparts.
void CGeopane::OnMapFreqAndCodeQuery()
{
    m_mapMgr.QueryFreqAndCPI();
}

void CGeopane::OnMapFreqAndCodeVerify()
{
    SelectVerifyTool<CMoToolFCVerify>(MapLayerFreqAndCPIVerify);
}

void CGeopane::OnMapFreqAndDownCodeQuery()
{
    m_mapMgr.QueryFreqAndDownCPI();
}

void CGeopane::OnMapFreqAndDownCodeVerify()
{
    SelectVerifyTool<CMoToolFDCVerify>(MapLayerFreqAndDownCPIVerify);
}

void CGeopane::OnMapFreqAndCustomCodeVerify()
{
    SelectVerifyTool<CMoToolFCCVerify>(MapLayerFreqAndCustomCPIVerify);
}

void CGeopane::OnMapFreqAndCustomCodeQuery()
{
    m_mapMgr.QueryFreqAndCustomCPI();
}

void CGeopane::OnMapSameCodeQuery()
{
    m_mapMgr.QuerySameCode();
}

void CGeopane::OnMapSameCodeVerify()
{
    SelectVerifyTool<CMoToolSameCodeVerify>(MapLayerSameCodeVerify);
}

void CGeopane::OnMapNBorCellOptimization()
{
    SelectVerifyTool<CMoToolCellOptVerify>(MapLayerNeighborAdvice);
}

void CGeopane::OnMapCellVerify(bool fromVerifyLayer, MapLayerTypeEnum verifyType)
{
    // This command needs two more settings than SelectVerifyTool passes on, so it uses the
    // returned tool, and only when there is one.
    if (CMoToolCellVerify* tool = SelectVerifyTool<CMoToolCellVerify>(MapLayerCellVerify))
        tool->SetFromVerifyLayer(fromVerifyLayer, verifyType);
}

void CGeopane::OnMapTDGSMNCellVerify()
{
    SelectVerifyTool<CMoToolTDGSMNCellVerify>(MapLayerTDGSMNeighbourCellVerify);
}

void CGeopane::OnMapTDGSMNCellQuery()
{
    m_mapMgr.QueryTDGSMNeighbourCells();
}

bool CGeopane::SynSameFreqCodeToMap(long ci, long lac)
{
    // The arguments change order here: the caller gives ci first, while FindCellShape takes lac
    // first. A call with ci 100 and lac 7 becomes FindCellShape(7, 100).
    const moLib::CMoPoint cell = m_mapMgr.FindCellShape(static_cast<int>(lac), static_cast<int>(ci));
    // An unknown cell returns false before the map is moved, so the current view stays as it was.
    if (cell.IsEmpty())
        return false;
    m_map.CenterAt(cell.GetX(), cell.GetY());
    RefreshTrackingLayer();
    return true;
}

void CGeopane::RespondOptionForFreqCodeLayer(int changed)
{
    m_mapMgr.RespondOptionForFreqCodeLayer(changed);
}

void CGeopane::RemoveTDGSMDataFromMap()
{
    // The names are collected into a separate list first, so removing layers in the loop does not
    // disturb what is being iterated.
    std::vector<CString> names;
    m_mapMgr.GetTDGSMLayerNames(names);
    for (const CString& name : names) {
        // The map layer and its legend entry are removed separately, and both steps are needed for
        // each name.
        m_mapMgr.RemoveLayer(name, FALSE);
        ViewAccess::RemoveLegendLayer(this, name);
    }
    // The subjects are released only after the loop has taken the layers off the map.
    m_mapMgr.ReleaseTDGSMSubjects();
    auto* frame = dynamic_cast<MapFrameServices*>(GetParentFrame());
    // If the current tool belongs to one of the two TD-GSM neighbour commands, the view returns to
    // the arrow, since the data that tool works on has just been removed. The frame is null when
    // the parent does not implement MapFrameServices, and the tool is then left alone.
    if (frame && (frame->GetCurToolID() == static_cast<int>(kCmdMapTDGSMNCellVerify) ||
                  frame->GetCurToolID() == static_cast<int>(kCmdMapTDGSMNCellQuery))) {
        ViewAccess::SelectArrowTool(this);
    }
}

void CGeopane::OnMapLonelyCellVerify()
{
    m_mapMgr.VerifyLonelyCells();
}

void CGeopane::OnMapUnilatralCellVerify()
{
    m_mapMgr.VerifyUnilateralNeighbours();
}

void CGeopane::ClearNCellModifyContent()
{
    m_mapMgr.ClearNCellModifyLog();
}

void CGeopane::DrawCellAnalyCover()
{
    const moLib::CMoLayers& layers = m_map.GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != moLib::moMapLayer)
            continue;
        const CString name = moLib::CMoMapLayer(layers.Item(index)).GetName();
        // Check layers and neighbour advice layers are kept in different places of the map
        // manager, so the name decides which lookup is used. Any other name gives null and is
        // skipped below.
        CMapLayerBase* layer = m_mapMgr.IsCellCheckLayer(name) ? m_mapMgr.GetCellCheckLayer(name)
                               : m_mapMgr.IsNeighborAdviceLayer(name)
                                   ? m_mapMgr.GetRegistryLayer(LayerRegistryEnum::NeighborAdvice, name)
                                   : nullptr;
        // Visibility is taken from the settings by name, not from the map layer's own flag as in
        // DrawAutoCover. The cast also filters out null and layers of other classes.
        if (auto* check = dynamic_cast<CCellCheckLayer*>(layer); check && CMapMgr::IsLayerVisibleInSetting(name))
            check->DrawItems();
    }
}

// The lines this tool holds are painted by DrawAntennaJudgeLine.
void CGeopane::OnMapCellAntennaJudge()
{
    SelectVerifyTool<CMoToolCellAntennaJudge>(MapLayerAntennaJudge);
}

void CGeopane::DrawAntennaJudgeLine()
{
    // The tool is fetched by name and not tested for being current, so its lines can still be
    // drawn while another tool is selected.
    const auto* tool =
        static_cast<CMoToolCellAntennaJudge*>(m_map.GetToolManager()->GetTool(CMoToolCellAntennaJudge::ToolName()));
    // Nothing is drawn when the tool is missing or holds no lines.
    if (tool && tool->GetJudgeLines())
        m_map.DrawShape(moLib::CMoShape(tool->GetJudgeLines()), tool->GetLineSymbol().GetDispatch());
}
