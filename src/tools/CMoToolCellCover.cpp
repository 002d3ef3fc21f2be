/*
 * Turns a left click into a coverage display: the pixel becomes a map point, the layer manager
 * lists the cells there, and the mode picks which coverage operation of the manager runs. The zoom
 * is offered the press first, and a press it takes goes no further.
 */
#include "tools/CMoToolCellCover.h"

#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "tools/DragZoom.h"

CString CMoToolCellCover::GetToolName()
{
    return ToolName();
}

void CMoToolCellCover::OnMouseDownInMap(short button, short shift, long x, long y)
{
    if (!m_pMap || ZoomByDrag(*m_pMap, button, shift, x, y))
        return;
    if (button != moLib::MouseButton::Left || !m_pMapMgr)
        return;
    const moLib::CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    const std::vector<CellKey> cells = m_pMapMgr->GetCellsAtPoint(point.GetX(), point.GetY());
    if (cells.empty())
        return;
    // Where cells overlap only the last one is shown; the empty test above keeps back() valid.
    const auto [ci, lac] = cells.back();
    switch (m_nMode) {
    case kSingleCell: m_pMapMgr->ShowSingleCellCoverage(ci, lac); break;
    case kScannerCell: m_pMapMgr->ShowScannerCellCoverage(ci, lac); break;
    case kScannerOverCover: m_pMapMgr->ShowScannerCellOverCoverage(ci, lac); break;
    default: break;
    }
}

void CMoToolCellCover::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

CString CMoToolCellCover::ToolName()
{
    static const CString sToolName("ToolCellCover");
    return sToolName;
}

moLib::CMoToolEx* CMoToolCellCover::CreateTool()
{
    return new CMoToolCellCover;
}
