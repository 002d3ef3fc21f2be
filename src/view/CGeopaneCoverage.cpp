// The view's coverage commands: the cell-cover tool in its three modes, the stream-wide coverage
// analyses, and the host's scripted click on a cell.
#include "view/CGeopane.h"

#include "cells/CCellLayer.h"
#include "molib/control/IMapEvents.h"
#include "tools/CMoToolCellCover.h"
#include "view/SelectToolByCommand.h"

void CGeopane::SelectCellCoverTool(int mode)
{
    SelectToolByCommand<CMoToolCellCover>(TRUE);
    if (auto* tool = static_cast<CMoToolCellCover*>(m_map.GetToolManager()->GetTool(CMoToolCellCover::ToolName()))) {
        tool->SetMapMgr(&m_mapMgr);
        tool->SetMode(mode);
    }
}

void CGeopane::OnMapToolsCellCover()
{
    SelectCellCoverTool(CMoToolCellCover::kSingleCell);
}
void CGeopane::OnMapToolsScannerCellCoverage()
{
    SelectCellCoverTool(CMoToolCellCover::kScannerCell);
}
void CGeopane::OnMapToolsScannerExceedCoverage()
{
    SelectCellCoverTool(CMoToolCellCover::kScannerOverCover);
}

void CGeopane::OnMapToolsFirstCellCover()
{
    m_mapMgr.ShowFirstCellCover();
}
void CGeopane::OnMapToolsSecondCellCover()
{
    m_mapMgr.ShowSecondCellCover();
}
void CGeopane::OnMapToolsValidCellCount()
{
    m_mapMgr.ShowValidCellCount();
}
void CGeopane::OnMapToolsBreakAngle()
{
    m_mapMgr.ShowBreakAngle();
}
void CGeopane::OnMapToolsExceedCoverage()
{
    m_mapMgr.ShowExceedCoverage();
}
void CGeopane::OnMapToolsNoMainServCell()
{
    m_mapMgr.ShowNoMainServCell();
}

BOOL CGeopane::ClickCell(int protocol, int ci, int lac, short shift)
{
    CCellLayer* cells = m_mapMgr.GetCellLayerByProtocol(protocol);
    const moLib::CMoShape sector = cells ? cells->FindCellShape(ci, lac) : moLib::CMoShape();
    if (sector.IsEmpty())
        return FALSE;
    const moLib::CMoPoint point = sector.GetCenter();
    // The click must land on the cell as the tools find cells: the last cell under the point.
    const std::vector<CellKey> under = m_mapMgr.GetCellsAtPoint(point.GetX(), point.GetY());
    if (under.empty() || under.back().first != ci || (protocol == GSM && under.back().second != lac))
        return FALSE;
    m_map.CenterAt(point.GetX(), point.GetY());
    float x = 0.0F;
    float y = 0.0F;
    m_map.FromMapPoint(point, &x, &y);
    m_map.FireMouseDown(moLib::MouseButton::Left, shift, static_cast<long>(x), static_cast<long>(y));
    m_map.FireMouseUp(moLib::MouseButton::Left, shift, static_cast<long>(x), static_cast<long>(y));
    return TRUE;
}
