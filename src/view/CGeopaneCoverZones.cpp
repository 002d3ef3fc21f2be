// The view's commands of the cell coverage zones: the zones of every cell of the stream chosen in
// the cell-cover bar, and the tool that picks the cells whose zones are shown.
#include "view/CGeopane.h"

#include "feedsource/IDataStream.h"
#include "network/ProtocolNames.h"
#include "tools/CCellCoverZoneManager.h"
#include "tools/CMoToolCellCoverEx.h"
#include "view/SelectToolByCommand.h"

void CGeopane::OnMapToolsShowAllCellCoverZone()
{
    if (!m_pCurCoverStream || !m_pCellCoverZoneMgr)
        return;
    m_pCellCoverZoneMgr->SetDataStream(m_pCurCoverStream);
    CCellLayer* cells = m_mapMgr.GetCellLayerByProtocol(GetProtocolTypeByName(m_pCurCoverStream->GetProtocolName()));
    if (!cells)
        return;
    m_pCellCoverZoneMgr->SetCellLayer(cells);
    m_pCellCoverZoneMgr->SelectAllCells();
    m_pCellCoverZoneMgr->ShowZones();
    m_map.Refresh();
}

void CGeopane::OnMapToolsShowSomeCellCoverZone()
{
    SelectToolByCommand<CMoToolCellCoverEx>(TRUE);
    if (auto* tool = static_cast<CMoToolCellCoverEx*>(m_map.GetToolManager()->GetTool(CMoToolCellCoverEx::ToolName())))
        tool->SetContext(&m_mapMgr, m_pCellCoverZoneMgr.get(), m_pCurCoverStream);
}
