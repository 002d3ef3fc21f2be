// The view's tool commands: leaving the current tool, selecting a tool by its command, the scale
// bar and the extent history.
#include "view/CGeopane.h"

#include "afx/core/CCmdUI.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/resources/CResourceHandle.h"
#include "drivetest/CLogTraceDlg.h"
#include "feedsource/IServiceManager.h"
#include "mapctl/CMoToolManager.h"
#include "tools/CMoToolCenterAt.h"
#include "tools/CMoToolDegreeDistance.h"
#include "tools/CMoToolDistance.h"
#include "tools/CMoToolInfo.h"
#include "tools/CMoToolMeasureMileage.h"
#include "tools/CMoToolSelect.h"
#include "tools/CMoToolStarDistance.h"
#include "tools/CMoToolZoomIn.h"
#include "tools/CMoToolZoomOut.h"
#include "tools/CMoToolZoomPan.h"
#include "tools/CommandGuard.h"
#include "view/MapFrameServices.h"
#include "view/SelectToolByCommand.h"

namespace {
constexpr UINT kCenterAtCursor = 2051;
// The tools whose measured shapes or selections a tool switch drops.
constexpr const char* kResetTools[] = {"ToolSelect",         "ToolDistance",       "ToolStarDistance",
                                       "ToolDegreeDistance", "ToolMeasureMileage", "ToolCellAntennaJudge"};
}  // namespace

// These tools leave measurements and selections alone. Being in this list is what makes SwitchTool
// return before it resets anything.
BOOL CGeopane::IsCommonTools(const CString& name)
{
    return name == "ToolZoomIn" || name == "ToolZoomOut" || name == "ToolZoomPan" || name == "ToolCenterAt" ||
           name == "ToolInfo";
}

// Clears up after the tool being left and does not select the new one. It must run before the
// selection, while the tool manager still names the old tool as current; name is only the tool
// about to come.
void CGeopane::SwitchTool(const CString& name)
{
    // Gives up any custom cursor. A command that wants its own cursor must therefore set it after
    // calling this.
    m_nCustomCursor = 0;
    m_map.SetCursorOwner(this);
    m_map.SetCursorDelegation(0);
    CMoToolManager* tools = m_map.GetToolManager();
    const CString current = tools->GetCurToolName();
    const bool toSelect = name == CMoToolSelect::ToolName();
    if (current == "ToolInfo" || current == "ToolAutoCoverVerify") {
        m_bTipPending = FALSE;
        HideTip();
    }
    // Navigating and identifying keep what was measured and selected; only the angle tool's
    // prompt for a cell goes.
    if (IsCommonTools(name)) {
        auto* angle = static_cast<CMoToolDegreeDistance*>(tools->GetTool(CMoToolDegreeDistance::ToolName()));
        // Only the prompt is compared and cleared; a label holding a result stays on the map.
        if (angle && angle->GetLabel() == CMoToolDegreeDistance::kPrompt) {
            angle->ClearLabel();
            m_map.RefreshTrackingLayer();
        }
        return;
    }
    // Choosing the select tool (in any of its modes) keeps its selections: a mode change never
    // drops them, the next click does.
    for (const char* toolName : kResetTools)
        if (moLib::CMoToolEx* tool = tools->GetTool(toolName); tool && !(toSelect && name == toolName))
            tool->Reset();
    // The overlays are drawn with the tracking layer, so this redraw is what takes the dropped
    // shapes and labels off the screen.
    m_map.RefreshTrackingLayer();
}

// The four select commands share one tool and differ only in its mode. The null pointer passed to
// SelectTool carries nothing but the tool's type; the tool that comes back may be null, and then
// no mode is set.
void CGeopane::SelectToolMode(int mode)
{
    SwitchTool(CMoToolSelect::ToolName());
    RunCommandGuarded([&] {
        auto* tool =
            static_cast<CMoToolSelect*>(m_map.GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE));
        if (tool)
            tool->SetSelectMode(mode);
    });
}

void CGeopane::OnMapToolsArrow()
{
    SelectToolMode(CMoToolSelect::kPoint);
}
void CGeopane::OnMapToolsSelectByCircle()
{
    SelectToolMode(CMoToolSelect::kCircle);
}
void CGeopane::OnMapToolsSelectByRectangle()
{
    SelectToolMode(CMoToolSelect::kRectangle);
}
void CGeopane::OnMapToolsSelectByPolygon()
{
    SelectToolMode(CMoToolSelect::kPolygon);
}

void CGeopane::OnMapToolsDistance()
{
    SelectToolByCommand<moLib::CMoToolDistance>(TRUE);
}
void CGeopane::OnMapToolsStarDistance()
{
    SelectToolByCommand<moLib::CMoToolStarDistance>(TRUE);
}

void CGeopane::OnMapToolsInfo()
{
    SelectToolByCommand<CMoToolInfo>(TRUE);
    // The tool is looked up after it has been selected, and is given this view's map manager each
    // time the command runs.
    if (auto* tool = static_cast<CMoToolInfo*>(m_map.GetToolManager()->GetTool(CMoToolInfo::ToolName())))
        tool->SetMapMgr(&m_mapMgr);
}

void CGeopane::OnMapToolsDegreeDistance()
{
    SelectToolByCommand<CMoToolDegreeDistance>(TRUE);
    if (auto* tool =
            static_cast<CMoToolDegreeDistance*>(m_map.GetToolManager()->GetTool(CMoToolDegreeDistance::ToolName())))
        tool->SetMapMgr(&m_mapMgr);
}

void CGeopane::OnMapToolsMeasureMileage()
{
    SelectToolByCommand<CMoToolMeasureMileage>(TRUE);
    if (auto* tool =
            static_cast<CMoToolMeasureMileage*>(m_map.GetToolManager()->GetTool(CMoToolMeasureMileage::ToolName())))
        tool->SetMapMgr(&m_mapMgr);
}

void CGeopane::OnMapToolsZoomIn()
{
    SelectToolByCommand<CMoToolZoomIn>(FALSE);
}
void CGeopane::OnMapToolsZoomOut()
{
    SelectToolByCommand<CMoToolZoomOut>(FALSE);
}
void CGeopane::OnMapToolsPan()
{
    SelectToolByCommand<CMoToolZoomPan>(FALSE);
}

// The order matters: SwitchTool resets the cursor number and the delegation, so both are set after
// it and before the tool is selected.
void CGeopane::OnMapToolsCenterAt()
{
    SwitchTool(CMoToolCenterAt::ToolName());
    m_nCustomCursor = kCenterAtCursor;
    m_map.SetCursorOwner(this);
    m_map.SetCursorDelegation(1);
    RunCommandGuarded([&] { m_map.GetToolManager()->SelectTool(static_cast<CMoToolCenterAt*>(nullptr), FALSE); });
}

void CGeopane::OnMapToolsScaleBar()
{
    m_bShowScaleBar = !m_bShowScaleBar;
    // The bar is drawn as an overlay of the tracking layer, so the new setting shows only after
    // that layer is redrawn.
    m_map.RefreshTrackingLayer();
}

// A single log is shown at once, and only several bring up the dialog to choose from. With no log,
// or after a cancelled dialog, log stays null and the map is left as it is.
void CGeopane::OnMapToolsLogTrace()
{
    // Declared at the top so that it lasts through the dialog, which may open further down.
    CResourceHandle resourceHandle;
    if (!m_pServiceMgr)
        return;
    const auto logs = m_pServiceMgr->GetLogFileList();
    ILogFile* log = nullptr;
    if (logs.size() == 1) {
        log = logs.begin()->second;
    }
    else if (logs.size() > 1) {
        CLogTraceDlg dialog(m_pServiceMgr);
        if (dialog.DoModal() == IDOK)
            log = dialog.GetSelectedLog();
    }
    if (log)
        m_mapMgr.ShowLogTraceLayer(log);
}

void CGeopane::OnMaptoolsBack()
{
    m_map.GoBack();
}
void CGeopane::OnMaptoolsForward()
{
    m_map.GoForward();
}

void CGeopane::OnUpdateMaptoolsBack(CCmdUI* pCmdUI)
{
    // The button needs both an active map pane and a step to go back to, so a view that is not the
    // active pane leaves it disabled whatever its own history holds.
    pCmdUI->Enable(IsActiveMapPane() && m_map.CanGoBack());
}

void CGeopane::OnUpdateMaptoolsForward(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsActiveMapPane() && m_map.CanGoForward());
}

// A parent frame that does not offer MapFrameServices counts as not active, which keeps both
// history buttons disabled there.
BOOL CGeopane::IsActiveMapPane()
{
    auto* frame = dynamic_cast<MapFrameServices*>(GetParentFrame());
    return frame && frame->IsMapPaneActive();
}
