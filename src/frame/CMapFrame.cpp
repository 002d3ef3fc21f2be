/*
 * Builds the map window: a legend and a map side by side in a splitter, a rebar of eight tool bars
 * above and a status bar below. Most commands are handed on to the map view when it exists, while
 * the frame itself handles bar visibility, the legend's width and the zone combo's keyboard input.
 * The views are created during the base class's OnCreate, before the bars, so code that runs early
 * has to allow for combos without a window. SaveState copies the window's placement and layer
 * names into the project.
 */
#include "frame/CMapFrame.h"

#include "afx/controls/ControlMessages.h"
#include "afx/core/CCmdUI.h"
#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/resources/IconHandles.h"
#include "afx/window/CMenu.h"
#include "basekit/project/CProject.h"
#include "frame/MapControlCheck.h"
#include "legend/CLegendView.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

namespace {
constexpr UINT kFrameIcon = 230;
}  // namespace

IMPLEMENT_DYNCREATE(CMapFrame, CChildFrameBase)

BEGIN_MESSAGE_MAP(CMapFrame, CChildFrameBase)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_COMMAND(kCmdMapToolsLegend, &CMapFrame::OnMapToolsLegend)
ON_UPDATE_COMMAND_UI(kCmdMapToolsLegend, &CMapFrame::OnUpdateMapToolsLegend)
ON_COMMAND(kCmdMaptoolbarSelectStandard, &CMapFrame::OnMaptoolbarSelectStandard)
ON_COMMAND(kCmdMaptoolbarSelectGisanalyse, &CMapFrame::OnMaptoolbarSelectGisanalyse)
ON_COMMAND(kCmdMaptoolbarSelectCellanalyse, &CMapFrame::OnMaptoolbarSelectCellanalyse)
ON_COMMAND(kCmdMaptoolbarSelectDrawTool, &CMapFrame::OnMaptoolbarSelectDrawTool)
ON_COMMAND(kCmdMapToolsOpenMap, &CMapFrame::OnMapToolsOpenMap)
ON_COMMAND(kCmdMapToolsLayerControl, &CMapFrame::OnMapToolsLayerControl)
ON_COMMAND(kCmdMapToolsRefresh, &CMapFrame::OnMapToolsRefresh)
ON_COMMAND(kCmdMapToolsLineAllCells, &CMapFrame::OnMapToolsLineAllCells)
ON_UPDATE_COMMAND_UI(kCmdMapToolsLineAllCells, &CMapFrame::OnUpdateMapToolsLineAllCells)
ON_COMMAND(kCmdMapToolsGlobal, &CMapFrame::OnMapToolsGlobal)
ON_COMMAND_RANGE(kCmdMapToolsArrow, kCmdMapToolsSelectByPolygon, &CMapFrame::OnMapCommonTool)
ON_UPDATE_COMMAND_UI_RANGE(kCmdMapToolsArrow, kCmdMapToolsSelectByPolygon, &CMapFrame::OnUpdateMapCommonTool)
ON_COMMAND_RANGE(kCmdMapToolsCenterAt, kCmdMapToolsCenterAt, &CMapFrame::OnMapCommonTool)
ON_UPDATE_COMMAND_UI(kCmdMapToolsCenterAt, &CMapFrame::OnUpdateMapCommonTool)
ON_COMMAND(kCmdMapToolsScaleBar, &CMapFrame::OnMapToolsScaleBar)
ON_UPDATE_COMMAND_UI(kCmdMapToolsScaleBar, &CMapFrame::OnUpdateMapToolsScaleBar)
ON_COMMAND(kCmdMapToolsClearDraw, &CMapFrame::OnMapToolsClearDraw)
ON_COMMAND(kCmdMapToolsLogTrace, &CMapFrame::OnMapToolsLogTrace)
ON_UPDATE_COMMAND_UI(kCmdMapToolsLogTrace, &CMapFrame::OnUpdateMapToolsLogTrace)
ON_COMMAND(kCmdMapToolsSingleCellLine, &CMapFrame::OnMapToolsSingleCellLine)
ON_UPDATE_COMMAND_UI(kCmdMapToolsSingleCellLine, &CMapFrame::OnUpdateCheckedWhileCurrent)
ON_COMMAND(kCmdMapToolsQuery, &CMapFrame::OnMapToolsQuery)
ON_COMMAND(kCmdMapToolsCleanTemp, &CMapFrame::OnMapToolsCleanTemp)
ON_COMMAND(kCmdMapToolsExport, &CMapFrame::OnMapToolsExport)
ON_COMMAND_RANGE(kCmdMapToolsCellCover, kCmdMapToolsNoMainServCell, &CMapFrame::OnMapGISAnalyseTool)
ON_UPDATE_COMMAND_UI_RANGE(kCmdMapToolsCellCover, kCmdMapToolsNoMainServCell, &CMapFrame::OnUpdateMapGISAnalyseTool)
ON_COMMAND_RANGE(kCmdMapToolsShowAllCellCoverZone, kCmdMapToolsShowSomeCellCoverZone, &CMapFrame::OnMapGISAnalyseTool)
ON_UPDATE_COMMAND_UI_RANGE(kCmdMapToolsShowAllCellCoverZone, kCmdMapToolsShowSomeCellCoverZone,
                           &CMapFrame::OnUpdateMapGISAnalyseTool)
ON_COMMAND_RANGE(kCmdMapToolsScannerCellCoverage, kCmdMapToolsScannerExceedCoverage, &CMapFrame::OnMapScannerTool)
ON_UPDATE_COMMAND_UI_RANGE(kCmdMapToolsScannerCellCoverage, kCmdMapToolsScannerExceedCoverage,
                           &CMapFrame::OnUpdateMapScannerTool)
ON_COMMAND_RANGE(kCmdMapToolAutoCoverFirst, kCmdMapToolAutoCoverLast, &CMapFrame::OnMapToolAutoCover)
ON_UPDATE_COMMAND_UI_RANGE(kCmdMapToolAutoCoverFirst, kCmdMapToolAutoCoverLast, &CMapFrame::OnUpdateMapToolAutoCover)
ON_COMMAND(kCmdMapToolAutoCoverVerify, &CMapFrame::OnMapToolAutoCoverVerify)
ON_UPDATE_COMMAND_UI(kCmdMapToolAutoCoverVerify, &CMapFrame::OnUpdateMapToolAutoCoverVerify)
ON_COMMAND(kCmdMapToolsPrint, &CMapFrame::OnMapToolsPrint)
ON_COMMAND_RANGE(kCmdMapToolsDrawLine, kCmdMapToolsDrawPolygon, &CMapFrame::OnMapDrawTool)
ON_UPDATE_COMMAND_UI_RANGE(kCmdMapToolsDrawLine, kCmdMapToolsDrawPolygon, &CMapFrame::OnUpdateCheckedWhileCurrent)
ON_COMMAND(kCmdMapToolsSelectZone, &CMapFrame::OnMapToolsSelectZone)
ON_UPDATE_COMMAND_UI(kCmdMapToolsSelectZone, &CMapFrame::OnUpdateCheckedWhileCurrent)
ON_COMMAND_RANGE(kCmdMapCellAnalyseFirst, kCmdMapCellAnalyseLast, &CMapFrame::OnMapCellAnalyseTool)
ON_UPDATE_COMMAND_UI_RANGE(kCmdMapCellAnalyseFirst, kCmdMapCellAnalyseLast, &CMapFrame::OnUpdateMapCellAnalyseTool)
END_MESSAGE_MAP()

CMapFrame::CMapFrame() = default;
CMapFrame::~CMapFrame() = default;

int CMapFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Icon 230 is the host's: looked up through the resource chain before the plug-in's module is chosen.
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconById(kFrameIcon)));
    // Stays in force until OnCreate returns, so the tool bars and the status bar below load their
    // resources under it.
    CResourceHandle resourceHandle;
    // The base class calls OnCreateClient from here, so both views exist before the first tool bar
    // is made. A failure there ends the creation of the frame.
    if (CBCGPMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreateStandardToolBar() || !CreateDrawToolBar() || !CreateScannerToolBar() || !CreateGISAnalyseToolBar() ||
        !CreateBaseCellToolBar() || !CreateAutoCoverToolBar() || !CreateCellCoverAnalyseToolBar() ||
        !CreateZoneToolBar()) {
        MessageBox("创建地图工具栏失败！", kProductCaption, MB_ICONERROR);
        return -1;
    }
    // The rebar takes in the finished tool bars, and SizeBands addresses its bands by index, so
    // these three steps have to keep their order.
    if (!CreateReBar())
        return -1;
    SizeBands();
    if (!CreateStatusBar())
        return -1;
    m_nCurToolID = static_cast<int>(kCmdMapToolsArrow);
    // The frame and the rebar must both allow docking before DockControlBar can place the rebar.
    EnableDocking(CBRS_ALIGN_ANY);
    m_wndReBar.EnableDocking(CBRS_ALIGN_TOP);
    DockControlBar(&m_wndReBar);
    RecalcLayout(TRUE);
    // The zone bar is part of the rebar from the start but stays hidden until ShowZoneToolbar is
    // called with TRUE or a command needs it shown.
    ShowZoneToolbar(FALSE);
    return 0;
}

BOOL CMapFrame::CreateToolBar(CBCGPToolBar& bar, UINT resourceId)
{
    if (!bar.CreateEx(this, TBSTYLE_TRANSPARENT,
                      WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                      CRect(1, 1, 1, 1), AFX_IDW_TOOLBAR) ||
        !bar.LoadToolBar(resourceId, 0, 0, FALSE, 0, 0, 0))
        return FALSE;
    // The bar's own gripper and borders are taken off again, because the rebar draws a gripper for
    // each band.
    bar.SetBarStyle(bar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    bar.EnableCustomizeButton(TRUE, -1, "", TRUE);
    return TRUE;
}

BOOL CMapFrame::CreateStandardToolBar()
{
    return CreateToolBar(m_wndStandardBar, kStandardBar);
}
BOOL CMapFrame::CreateDrawToolBar()
{
    return CreateToolBar(m_wndDrawBar, kDrawBar);
}
BOOL CMapFrame::CreateScannerToolBar()
{
    return CreateToolBar(m_wndScannerBar, kScannerBar);
}
BOOL CMapFrame::CreateGISAnalyseToolBar()
{
    return CreateToolBar(m_wndGISAnalyseBar, kGISAnalyseBar);
}
BOOL CMapFrame::CreateBaseCellToolBar()
{
    return CreateToolBar(m_wndBaseCellBar, kBaseCellBar);
}
BOOL CMapFrame::CreateAutoCoverToolBar()
{
    return CreateToolBar(m_wndAutoCoverBar, kAutoCoverBar);
}

BOOL CMapFrame::CreateCellCoverAnalyseToolBar()
{
    if (!CreateToolBar(m_wndCellCoverBar, kCellCoverBar))
        return FALSE;
    // CreateComboBox raises the height of 16 to its minimum of 100, which is room for the dropped
    // list. The combo covers button 1 and, with shift 1, starts 20 pixels to its left.
    CSize size(160, 16);
    m_wndCellCoverBar.CreateComboBox(1, 1, kStreamComboId, size,
                                     WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_HASSTRINGS);
    return TRUE;
}

BOOL CMapFrame::CreateZoneToolBar()
{
    if (!CreateToolBar(m_wndZoneBar, kZoneBar))
        return FALSE;
    // The height of 16 becomes 120 in CreateComboBox. CBS_DROPDOWN gives the combo an edit field,
    // which renaming a zone in PreTranslateMessage depends on; the stream combo is a plain list
    // without one.
    CSize size(160, 16);
    m_wndZoneBar.CreateComboBox(3, kZoneComboId, size,
                                WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT);
    return TRUE;
}

BOOL CMapFrame::CreateReBar()
{
    if (!m_wndReBar.Create(this, RBS_BANDBORDERS, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                           AFX_IDW_REBAR))
        return FALSE;
    constexpr DWORD row = RBBS_GRIPPERALWAYS;
    // RBBS_BREAK starts a new row. The eight bars thus form four rows: standard and draw; scanner,
    // GIS analysis and base cell; automatic coverage and cell coverage; and the zone bar by
    // itself.
    constexpr DWORD newRow = RBBS_GRIPPERALWAYS | RBBS_BREAK;
    // The order of these calls fixes the band indexes that SizeBands counts through. The first
    // failure stops the chain and makes the frame's creation fail.
    return m_wndReBar.AddBar(&m_wndStandardBar, nullptr, nullptr, newRow) &&
           m_wndReBar.AddBar(&m_wndDrawBar, nullptr, nullptr, row) &&
           m_wndReBar.AddBar(&m_wndScannerBar, nullptr, nullptr, newRow) &&
           m_wndReBar.AddBar(&m_wndGISAnalyseBar, nullptr, nullptr, row) &&
           m_wndReBar.AddBar(&m_wndBaseCellBar, nullptr, nullptr, row) &&
           m_wndReBar.AddBar(&m_wndAutoCoverBar, nullptr, nullptr, newRow) &&
           m_wndReBar.AddBar(&m_wndCellCoverBar, "数据流", nullptr, row) &&
           m_wndReBar.AddBar(&m_wndZoneBar, nullptr, nullptr, newRow);
}

// Each band is as wide as its buttons; the standard bar leaves room for three items less.
void CMapFrame::SizeBands()
{
    struct BandSize {
        CBCGPToolBar* bar;
        int itemsLess;
        int extra;
    };
    // Must list the bars in the order CreateReBar adds them, as the position here is the band
    // index. The zone bar, the last band, is left out and keeps the size it got when it was added.
    const BandSize bands[] = {{&m_wndStandardBar, 3, 0},   {&m_wndDrawBar, 0, 2},     {&m_wndScannerBar, 0, 2},
                              {&m_wndGISAnalyseBar, 0, 0}, {&m_wndBaseCellBar, 0, 2}, {&m_wndAutoCoverBar, 0, 2},
                              {&m_wndCellCoverBar, 0, 2}};
    UINT index = 0;
    for (const BandSize& band : bands) {
        CRect first;
        // The first item's size stands for all items and is also the smallest size the band can
        // shrink to.
        band.bar->GetItemRect(0, &first);
        REBARBANDINFO info;
        info.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
        info.cxMinChild = static_cast<UINT>(first.Width());
        info.cyMinChild = static_cast<UINT>(first.Height());
        // With items 24 wide, a standard bar of 20 items gets (20 - 3) x 24 = 408, and a draw bar
        // of 6 items gets 6 x 24 + 2 = 146.
        info.cx = static_cast<UINT>((band.bar->GetCount() - band.itemsLess) * first.Width() + band.extra);
        info.cxIdeal = info.cx;
        m_wndReBar.SendMessage(RB_SETBANDINFO, index++, reinterpret_cast<LPARAM>(&info));
    }
}

BOOL CMapFrame::CreateStatusBar()
{
    const UINT indicators[] = {kLongLatPane, kLayerPane};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, 2))
        return FALSE;
    // The panes are later addressed by position in UpdateStatusBar: 0 for the first indicator, 1
    // for the second. The last argument is the pane's width in pixels.
    m_wndStatusBar.SetPaneInfo(0, kLongLatPane, 0, 300);
    m_wndStatusBar.SetPaneInfo(1, kLayerPane, 0, 900);
    return TRUE;
}

BOOL CMapFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CResourceHandle resourceHandle;
    // One row and two columns, fixed: column 0 takes the legend and column 1 the map.
    // ArrangeWindows relies on these numbers.
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // Checked before any view is made, because the map view needs the registered control.
    // Returning FALSE makes the whole frame fail, after a message that says why.
    if (!IsMapControlRegistered(this)) {
        CWnd* owner = AfxGetMainWnd();
        if (owner)
            owner->MessageBox("请注册Map组件!", kProductCaption, MB_ICONERROR);
        else
            AfxMessageBox("请注册Map组件!", MB_ICONERROR);
        return FALSE;
    }
    CRect client;
    GetClientRect(&client);
    // The legend gets one third and the map two: a client width of 900 gives 300 and 600.
    const int third = client.Width() / 3;
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CLegendView), CSize(third, client.Height()), pContext) ||
        !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CGeopane), CSize(2 * third, client.Height()), pContext))
        return FALSE;
    m_wndSplitter.SetActivePane(0, 1);
    // The splitter created the views, so the frame just keeps pointers to them. The casts give
    // null for a pane of another class, which counts as a failure.
    m_pLegendView = dynamic_cast<CLegendView*>(m_wndSplitter.GetPane(0, 0));
    m_pGeopane = dynamic_cast<CGeopane*>(m_wndSplitter.GetPane(0, 1));
    if (!m_pLegendView || !m_pGeopane)
        return FALSE;
    // Each view learns of the other here, after both exist; neither could be given its partner
    // while it was being created.
    m_pLegendView->m_pMapView = m_pGeopane;
    m_pGeopane->SetLegendViewPtr(m_pLegendView);
    // Until this is set ArrangeWindows does nothing, as the splitter has no columns to work on
    // before.
    m_bClientCreated = TRUE;
    return TRUE;
}

void CMapFrame::ArrangeWindows()
{
    if (!GetSafeHwnd() || !m_bClientCreated)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    // Showing puts back the widths saved when the legend was hidden. Hiding saves them first and
    // then gives the map the full width.
    if (m_bShowLegend) {
        // With no usable widths saved, the client area is divided one to two, as at creation.
        if (m_nLegendWidth < 1 || m_nViewWidth < 1) {
            m_nLegendWidth = width / 3;
            m_nViewWidth = 2 * width / 3;
        }
        m_wndSplitter.SetColumnInfo(0, m_nLegendWidth, 0);
        m_wndSplitter.SetColumnInfo(1, m_nViewWidth, 0);
    }
    else {
        int minimum = 0;
        // The current widths must be read before the columns are changed, or the legend would come
        // back with width 0.
        m_wndSplitter.GetColumnInfo(0, m_nLegendWidth, minimum);
        m_wndSplitter.GetColumnInfo(1, m_nViewWidth, minimum);
        m_wndSplitter.SetColumnInfo(0, 0, 0);
        m_wndSplitter.SetColumnInfo(1, width, 0);
    }
    m_wndSplitter.RecalcLayout();
}

void CMapFrame::OnMapToolsLegend()
{
    // The flag is switched first, because ArrangeWindows reads it to choose between showing and
    // hiding.
    m_bShowLegend = !m_bShowLegend;
    ArrangeWindows();
}

void CMapFrame::OnUpdateMapToolsLegend(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bShowLegend);
}

void CMapFrame::OnSize(UINT nType, int cx, int cy)
{
    CChildFrameBase::OnSize(nType, cx, cy);
    // The project stores the window's placement through SaveState, so a new size counts as a
    // change to it. Size messages also arrive while the window is being created.
    if (g_project)
        g_project->SetModifiedFlag();
}

void CMapFrame::OnClose()
{
    // The drawings are saved while their layers are still on the map; the layers' files stay.
    if (m_pGeopane) {
        m_pGeopane->GetMapPtr()->SaveDraw();
        m_pGeopane->GetMapMgr().CloseAllLayers(FALSE);
    }
    CChildFrameBase::OnClose();
}

void CMapFrame::OnMapToolsOpenMap()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsOpenMap();
}

void CMapFrame::OnMapToolsLayerControl()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsLayerControl();
}

void CMapFrame::OnMapToolsRefresh()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsRefresh();
}

void CMapFrame::OnMapToolsLineAllCells()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsLineAllCells();
}

// The check mark depends on the enable condition too, so a line layer still on the map shows no
// mark while the command is disabled.
void CMapFrame::OnUpdateMapToolsLineAllCells(CCmdUI* pCmdUI)
{
    const bool enabled = IsAnalysisStreamShown() && m_pGeopane->GetMapMgr().HasCellLayer(3);
    // The check mark comes before the enable state.
    pCmdUI->SetCheck(enabled && m_pGeopane->GetMapMgr().HasNetLineLayer());
    pCmdUI->Enable(enabled);
}

void CMapFrame::OnMapToolsGlobal()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsGlobal();
}

void CMapFrame::OnMapToolsPrint()
{
    if (m_pGeopane)
        m_pGeopane->OnMapToolsPrint();
}

BOOL CMapFrame::SaveState()
{
    struct_GEOPANESETTING record;
    CString title;
    GetWindowText(title);
    // Active when it is the MDI client's active child (not merely its own active frame).
    const CMDIFrameWnd* mdiFrame = GetMDIFrame();
    // Compared with this frame, so among several map windows at most one is recorded as active.
    record.m_bIsActiveView = mdiFrame && mdiFrame->MDIGetActive() == this;
    if (m_pGeopane) {
        // The layer names must be in the record before AddGeopane passes it to the project below.
        for (const CString& name : m_pGeopane->GetMapMgr().TakeLayersToSave())
            record.m_lstLayerNames.push_back(name);
    }
    WINDOWPLACEMENT placement{};
    // The placement holds the rectangle of the normal state even while the window is maximised or
    // minimised, and showCmd tells which state it is in. GetWindowRect would give the enlarged
    // size instead.
    GetWindowPlacement(&placement);
    record.m_strName = title;
    record.m_rcNormal.m_strName = title;
    record.m_nState = static_cast<int>(placement.showCmd);
    record.m_rcNormal.m_dLeft = placement.rcNormalPosition.left;
    record.m_rcNormal.m_dRight = placement.rcNormalPosition.right;
    record.m_rcNormal.m_dTop = placement.rcNormalPosition.top;
    record.m_rcNormal.m_dBottom = placement.rcNormalPosition.bottom;
    if (g_project)
        g_project->AddGeopane(record);
    // Without a map view there are no layers or drawings to save, which counts as success.
    // Otherwise the result is that of saving the drawings.
    if (!m_pGeopane)
        return TRUE;
    m_pGeopane->GetMapMgr().SaveLayerOrder();
    return m_pGeopane->GetMapPtr()->SaveDraw();
}

CComboBox* CMapFrame::GetZoneComboList()
{
    // The combo object exists as long as the frame, but its window does not. Callers get null
    // until the window is there and must test for it, as OnCommand does for messages that arrive
    // during creation.
    return m_wndZoneBar.m_wndCombo.GetSafeHwnd() ? &m_wndZoneBar.m_wndCombo : nullptr;
}

void CMapFrame::UpdateStatusBar(int pane, CString text)
{
    m_wndStatusBar.SetPaneText(pane, text, TRUE);
}

void CMapFrame::HideOutControls()
{
    // The standard and the draw bar are not in the list and keep their state.
    for (CControlBar* bar :
         {static_cast<CControlBar*>(&m_wndGISAnalyseBar), static_cast<CControlBar*>(&m_wndZoneBar),
          static_cast<CControlBar*>(&m_wndScannerBar), static_cast<CControlBar*>(&m_wndBaseCellBar),
          static_cast<CControlBar*>(&m_wndCellCoverBar), static_cast<CControlBar*>(&m_wndAutoCoverBar)})
        ShowControlBar(bar, FALSE, FALSE);
}

void CMapFrame::ShowZoneToolbar(BOOL show)
{
    ShowControlBar(&m_wndZoneBar, show, FALSE);
}

void CMapFrame::FlipControlBar(CControlBar& bar)
{
    // The last argument asks for the change at once and not delayed, so IsVisible gives the new
    // state to the next caller.
    ShowControlBar(&bar, !bar.IsVisible(), FALSE);
}

void CMapFrame::OnMaptoolbarSelectStandard()
{
    // Shows the bar and does not flip it, which agrees with the check mark that
    // DisplayToolBarSelectMenu sets on this entry in every case.
    ShowControlBar(&m_wndStandardBar, TRUE, FALSE);
}

void CMapFrame::OnMaptoolbarSelectGisanalyse()
{
    // Each bar flips from its own state. When one is visible and the other hidden, they change
    // places and do not fall into step.
    FlipControlBar(m_wndGISAnalyseBar);
    FlipControlBar(m_wndScannerBar);
}

void CMapFrame::OnMaptoolbarSelectCellanalyse()
{
    FlipControlBar(m_wndBaseCellBar);
    FlipControlBar(m_wndCellCoverBar);
}

void CMapFrame::OnMaptoolbarSelectDrawTool()
{
    FlipControlBar(m_wndDrawBar);
}

BOOL CMapFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = HIWORD(wParam);
    const UINT id = LOWORD(wParam);
    // Kept for every command except edits, so that a name typed into the combo keeps
    // the index of the zone being renamed.
    CComboBox* zones = GetZoneComboList();
    // CB_GETCURSEL gives -1 once the typed text no longer matches the selection, which is why edit
    // notifications must not update the index. It is stored before the selection handlers below
    // run.
    if (zones && code != CBN_EDITCHANGE && code != CBN_EDITUPDATE)
        m_nZoneComboIndex = static_cast<int>(zones->SendMessage(CB_GETCURSEL, 0, 0));
    // A zone selection counts only while the zone bar is visible; a stream selection counts in
    // either case. The message goes on to the base class afterwards.
    if (code == CBN_SELCHANGE && m_pGeopane) {
        if (id == kZoneComboId && m_wndZoneBar.IsVisible())
            m_pGeopane->OnMapToolsCBNSelPolygon();
        else if (id == kStreamComboId)
            m_pGeopane->OnMapToolsCBNSelStream();
    }
    return CChildFrameBase::OnCommand(wParam, lParam);
}

BOOL CMapFrame::IsZoneComboEdit(HWND hwnd)
{
    CComboBox* zones = GetZoneComboList();
    CWnd* target = hwnd ? CWnd::FromHandle(hwnd) : nullptr;
    // A combo's edit field is a child window of the combo, so the combo itself does not qualify,
    // nor does a window elsewhere in the frame.
    return zones && target && target != zones && zones->IsChild(target);
}

BOOL CMapFrame::PreTranslateMessage(MSG* pMsg)
{
    const CPoint screenPoint(pMsg->pt.x, pMsg->pt.y);
    // A right click on the bars opens the selection menu and goes no further, so the button under
    // the mouse does not see it.
    if (pMsg->message == WM_RBUTTONDOWN && PointInToolBar(screenPoint)) {
        DisplayToolBarSelectMenu(screenPoint);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN) {
        CWnd* map = m_pGeopane ? m_pGeopane->GetMapWnd() : nullptr;
        const auto key = static_cast<UINT>(pMsg->wParam);
        // Escape anywhere in the window cancels moving a layer with the mouse.
        if (key == VK_ESCAPE && m_pGeopane && m_pGeopane->CancelOffset())
            return TRUE;
        // These keys are taken over only when the map window itself has them, so that arrows and
        // Home or End still move the caret in the combo's edit field. Returning TRUE keeps them
        // from being dispatched as well.
        if (map && pMsg->hwnd == map->GetSafeHwnd()) {
            if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_HOME ||
                key == VK_END) {
                m_pGeopane->OnKeyDown(key);
                return TRUE;
            }
        }
        else if (key == VK_RETURN && IsZoneComboEdit(pMsg->hwnd)) {
            // Enter renames the zone only when typed into the zone combo's own edit field.
            CComboBox* zones = GetZoneComboList();
            CString name;
            zones->GetWindowText(name);
            // Renaming needs an edit field that answers, a zone selected before the typing began,
            // a name that is not empty and a map view. If one is lacking, Enter is left to the
            // base class.
            if (zones->SendMessage(CB_GETEDITSEL, 0, 0) != CB_ERR && m_nZoneComboIndex != -1 && !name.IsEmpty() &&
                m_pGeopane) {
                // The index is the one OnCommand kept: choose entry 2, type a new name and press
                // Enter, and entry 2 is renamed although the combo may report no selection by
                // then.
                m_pGeopane->UpdateZoneName(m_nZoneComboIndex, name);
                return TRUE;
            }
        }
    }
    return CChildFrameBase::PreTranslateMessage(pMsg);
}

BOOL CMapFrame::PointInToolBar(const CPoint& screenPoint) const
{
    if (!m_wndReBar.GetSafeHwnd())
        return FALSE;
    CRect rebar;
    m_wndReBar.GetWindowRect(&rebar);
    if (!rebar.PtInRect(screenPoint))
        return FALSE;
    // The rectangle alone would also accept a point where some other window lies over the rebar.
    // The window under the point therefore has to be a descendant of this frame.
    CWnd* under = CWnd::WindowFromPoint(screenPoint);
    return under && IsChild(under);
}

void CMapFrame::DisplayToolBarSelectMenu(const CPoint& screenPoint)
{
    CResourceHandle resourceHandle;
    CMenu menu;
    if (!menu.LoadMenu(kMapMenu))
        return;
    CMenu* popup = menu.GetSubMenu(kToolBarSelectPopup);
    if (!popup)
        return;
    // MF_BYCOMMAND makes CheckMenuItem look entries up by command id, so the check marks do not
    // depend on the positions in the menu.
    const auto check = [](BOOL on) { return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED); };
    popup->CheckMenuItem(kCmdMaptoolbarSelectStandard, check(TRUE));
    // One bar stands for the pair its command flips: the GIS bar here also for the scanner bar,
    // and the base cell bar below also for the cell coverage bar.
    popup->CheckMenuItem(kCmdMaptoolbarSelectGisanalyse, check(m_wndGISAnalyseBar.IsVisible()));
    popup->CheckMenuItem(kCmdMaptoolbarSelectCellanalyse, check(m_wndBaseCellBar.IsVisible()));
    popup->CheckMenuItem(kCmdMaptoolbarSelectDrawTool, check(m_wndDrawBar.IsVisible()));
    if (m_pGeopane && m_pGeopane->GetScene() == 1) {
        // Both calls name position 1 because the entries after a deleted one move up: from A, B,
        // C, D they leave A and D. The marks are set before this, while all the entries are still
        // there.
        popup->DeleteMenu(1, MF_BYPOSITION);
        popup->DeleteMenu(1, MF_BYPOSITION);
    }
    // The chosen entry comes back to this frame as a command and reaches its OnMaptoolbarSelect
    // handler through the message map.
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, this);
}
