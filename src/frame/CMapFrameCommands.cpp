// The frame's command table: the common tools of the standard bar with their update rule, the
// drawing tools and the zone tool, the single-cell line command, the scale bar, clearing drawings
// and the state the rules read.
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
    // Null: the command only becomes the current tool.
    ViewOperation operation;
};

// OnUpdateMapCommonTool also uses this table as its list of known ids: a command without a row is
// disabled there. That is why the neighbour search has a row although it has no operation.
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

// Returns the first row with the id, or null when the table has none; callers must test for null.
const ToolCommand* FindTool(std::span<const ToolCommand> tools, UINT id)
{
    for (const ToolCommand& tool : tools)
        if (tool.id == id)
            return &tool;
    return nullptr;
}

// Does nothing when the view is null, the id has no row or the row has no operation, so the
// handlers can call it without checks of their own.
void RunTool(CGeopane* view, std::span<const ToolCommand> tools, UINT id)
{
    const ToolCommand* tool = FindTool(tools, id);
    if (view && tool && tool->operation)
        (view->*tool->operation)();
}

// The measuring tools, which a scene-1 window does not offer.
bool IsMeasuringTool(UINT id)
{
    return id == kCmdMapToolsDistance || id == kCmdMapToolsStarDistance || id == kCmdMapToolsMeasureMileage;
}
}  // namespace

void CMapFrame::OnMapCommonTool(UINT id)
{
    // Recorded before the operation runs, so GetCurToolID already answers with the new tool during
    // the call. It is recorded without a view too.
    m_nCurToolID = static_cast<int>(id);
    RunTool(m_pGeopane, kCommonTools, id);
}

void CMapFrame::OnUpdateMapCommonTool(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    if (!m_pGeopane || !FindTool(kCommonTools, id)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CMapMgr& mapMgr = m_pGeopane->GetMapMgr();
    BOOL enabled = TRUE;
    // The angle tool is not among the measuring tools below, so in scene 1 it still depends only
    // on a cell layer.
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
    // m_nCurToolID starts at -1, which matches no command in the table, so no tool is checked
    // until one is chosen.
    pCmdUI->SetCheck(static_cast<int>(id) == m_nCurToolID);
}

void CMapFrame::OnMapDrawTool(UINT id)
{
    // Replacing the last analysis id also affects the cell verify tool, which looks that id up
    // among the code verifications. After drawing tool 32678 it finds no match and runs with
    // MapLayerNoVerifyLayer.
    m_nCurToolID = m_nLastAnalyseID = static_cast<int>(id);
    RunTool(m_pGeopane, kDrawTools, id);
}

void CMapFrame::OnMapToolsSingleCellLine()
{
    m_nCurToolID = m_nLastAnalyseID = static_cast<int>(kCmdMapToolsSingleCellLine);
}

void CMapFrame::OnMapToolsSelectZone()
{
    // m_nLastAnalyseID is left alone, unlike in the drawing tools, so a cell verify after drawing
    // a zone can still use the layer of the last code verification.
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
    // A missing view or service manager disables the command just as an empty log file list does.
    pCmdUI->Enable(serviceMgr && !serviceMgr->GetLogFileList().empty());
}

BOOL CMapFrame::IsMapPaneActive()
{
    // Until the client area is created the splitter has no panes to ask about.
    if (!m_bClientCreated)
        return FALSE;
    int row = -1;
    int column = -1;
    // The legend is column 0 and the map view column 1 of the single row. With no active pane
    // GetActivePane returns null, and the answer is FALSE whatever row and column hold.
    return m_wndSplitter.GetActivePane(&row, &column) != nullptr && row == 0 && column == 1;
}
