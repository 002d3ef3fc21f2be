// The frame's command table: the common tools of the standard bar with their update rule, the
// drawing tools and the zone tool, the scale bar, clearing drawings and the state the rules read.
// Commands whose operations do not exist yet have no handler, so their buttons and menu items
// show disabled.
#include "frame/CMapFrame.h"

#include "afx/core/CCmdUI.h"
#include "feedsource/IServiceManager.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

#include <span>

namespace {
using ViewOperation = void (CGeopane::*)();

struct ToolCommand {
    UINT id;
    // Null: the command keeps its id but has no operation yet; its rule shows it unavailable.
    ViewOperation operation;
};

constexpr ToolCommand kCommonTools[] = {
    {kCmdMapToolsArrow, &CGeopane::OnMapToolsArrow},
    {kCmdMapToolsZoomIn, &CGeopane::OnMapToolsZoomIn},
    {kCmdMapToolsZoomOut, &CGeopane::OnMapToolsZoomOut},
    {kCmdMapToolsPan, &CGeopane::OnMapToolsPan},
    {kCmdMapToolsDistance, &CGeopane::OnMapToolsDistance},
    {kCmdMapToolsInfo, &CGeopane::OnMapToolsInfo},
    {kCmdMapToolsNCellSearch, nullptr},
    {kCmdMapToolsStarDistance, &CGeopane::OnMapToolsStarDistance},
    {kCmdMapToolsMeasureMileage, &CGeopane::OnMapToolsMeasureMileage},
    {kCmdMapToolsDegreeDistance, &CGeopane::OnMapToolsDegreeDistance},
    {kCmdMapToolsSelectByCircle, &CGeopane::OnMapToolsSelectByCircle},
    {kCmdMapToolsSelectByRectangle, &CGeopane::OnMapToolsSelectByRectangle},
    {kCmdMapToolsSelectByPolygon, &CGeopane::OnMapToolsSelectByPolygon},
    {kCmdMapToolsCenterAt, &CGeopane::OnMapToolsCenterAt},
};

constexpr ToolCommand kDrawTools[] = {
    {kCmdMapToolsDrawLine, &CGeopane::OnMapToolsDrawLine},
    {kCmdMapToolsDrawText, &CGeopane::OnMapToolsDrawText},
    {kCmdMapToolsDrawEllipse, &CGeopane::OnMapToolsDrawEllipse},
    {kCmdMapToolsDrawRectangle, &CGeopane::OnMapToolsDrawRectangle},
    {kCmdMapToolsDrawPolygon, &CGeopane::OnMapToolsDrawPolygon},
};

ViewOperation OperationOf(std::span<const ToolCommand> tools, UINT id)
{
    for (const ToolCommand& tool : tools)
        if (tool.id == id)
            return tool.operation;
    return nullptr;
}

// The measuring tools, which a scene-1 window does not offer.
bool IsMeasuringTool(UINT id)
{
    return id == kCmdMapToolsDistance || id == kCmdMapToolsStarDistance || id == kCmdMapToolsMeasureMileage;
}
}  // namespace

void CMapFrame::OnMapCommonTool(UINT id)
{
    m_nCurToolID = static_cast<int>(id);
    const ViewOperation operation = OperationOf(kCommonTools, id);
    if (m_pGeopane && operation)
        (m_pGeopane->*operation)();
}

void CMapFrame::OnUpdateMapCommonTool(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    if (!m_pGeopane || !OperationOf(kCommonTools, id)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CMapMgr& mapMgr = m_pGeopane->GetMapMgr();
    BOOL enabled = TRUE;
    if (id == kCmdMapToolsDegreeDistance)
        enabled = mapMgr.GetTopCellLayer() != nullptr;
    if (id == kCmdMapToolsMeasureMileage && !mapMgr.HasIELayer())
        enabled = FALSE;
    const bool sceneOne = m_pGeopane->GetScene() == 1;
    if (sceneOne && IsMeasuringTool(id)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(enabled);
    pCmdUI->SetCheck(static_cast<int>(id) == m_nCurToolID);
}

void CMapFrame::OnMapDrawTool(UINT id)
{
    m_nCurToolID = m_nLastAnalyseID = static_cast<int>(id);
    const ViewOperation operation = OperationOf(kDrawTools, id);
    if (m_pGeopane && operation)
        (m_pGeopane->*operation)();
}

void CMapFrame::OnMapToolsSelectZone()
{
    m_nCurToolID = static_cast<int>(kCmdMapToolsSelectZone);
    if (m_pGeopane)
        m_pGeopane->OnMapToolsSelectZone();
}

void CMapFrame::OnUpdateCheckedWhileCurrent(CCmdUI* pCmdUI)
{
    if (!m_pGeopane)
        pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID) == m_nCurToolID);
}

void CMapFrame::OnMapToolsScaleBar()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsScaleBar();
}

void CMapFrame::OnUpdateMapToolsScaleBar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pGeopane != nullptr);
    pCmdUI->SetCheck(m_pGeopane && m_pGeopane->IsShowScaleBar());
}

void CMapFrame::OnMapToolsClearDraw()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsClearDraw();
}

void CMapFrame::OnMapToolsLogTrace()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsLogTrace();
}

void CMapFrame::OnUpdateMapToolsLogTrace(CCmdUI* pCmdUI)
{
    IServiceManager* serviceMgr = m_pGeopane ? m_pGeopane->GetSevMgrPtr() : nullptr;
    pCmdUI->Enable(serviceMgr && !serviceMgr->GetLogFileList().empty());
}

void CMapFrame::OnUpdateUnavailable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

BOOL CMapFrame::IsMapPaneActive()
{
    if (!m_bClientCreated)
        return FALSE;
    int row = -1;
    int column = -1;
    return m_wndSplitter.GetActivePane(&row, &column) != nullptr && row == 0 && column == 1;
}
