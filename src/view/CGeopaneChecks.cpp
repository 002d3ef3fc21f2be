// The view's entries of the network checks: the cell-analysis bar's commands, the check layers'
// lines and the judged antenna directions after every redraw, and the host's emptying of the
// neighbour modification log.
#include "view/CGeopane.h"

#include "checks/CCellCheckLayer.h"
#include "mapctl/MapLayerFunctions.h"
#include "tools/CMoToolCellAntennaJudge.h"
#include "tools/CMoToolManager.h"
#include "tools/CMoToolNCellVerify.h"
#include "view/SelectToolByCommand.h"

void CGeopane::OnMapNBorCellVerify()
{
    SelectToolByCommand<CMoToolNCellVerify>(TRUE);
    if (auto* tool = static_cast<CMoToolCellVerify*>(m_map.GetToolManager()->GetTool(CMoToolNCellVerify::ToolName()))) {
        tool->SetMapMgr(&m_mapMgr);
        tool->SetCheckType(MapLayerNeighbourCellQuery);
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
        CMapLayerBase* layer = m_mapMgr.IsCellCheckLayer(name) ? m_mapMgr.GetCellCheckLayer(name)
                               : m_mapMgr.IsNeighborAdviceLayer(name)
                                   ? m_mapMgr.GetRegistryLayer(LayerRegistryEnum::NeighborAdvice, name)
                                   : nullptr;
        if (auto* check = dynamic_cast<CCellCheckLayer*>(layer); check && CMapMgr::IsLayerVisibleInSetting(name))
            check->DrawItems();
    }
}

void CGeopane::OnMapCellAntennaJudge()
{
    SelectToolByCommand<CMoToolCellAntennaJudge>(TRUE);
    if (auto* tool = static_cast<CMoToolCellAntennaJudge*>(
            m_map.GetToolManager()->GetTool(CMoToolCellAntennaJudge::ToolName()))) {
        tool->SetMapMgr(&m_mapMgr);
        tool->SetCheckType(MapLayerAntennaJudge);
    }
}

void CGeopane::DrawAntennaJudgeLine()
{
    const auto* tool =
        static_cast<CMoToolCellAntennaJudge*>(m_map.GetToolManager()->GetTool(CMoToolCellAntennaJudge::ToolName()));
    if (tool && tool->GetJudgeLines())
        m_map.DrawShape(moLib::CMoShape(tool->GetJudgeLines()), tool->GetLineSymbol().GetDispatch());
}
