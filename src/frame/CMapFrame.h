#pragma once
// The map window's MDI child frame: eight tool bars in one rebar, the two-pane status
// bar and the legend | view splitter. Routes the bars' commands to the view.

#include "afx/frames/CBCGPReBar.h"
#include "afx/frames/CBCGPStatusBar.h"
#include "afx/frames/CBCGPToolBar.h"
#include "afx/frames/CSplitterWnd.h"
#include "frame/CBCGComboBar.h"
#include "frame/CComboBoxToolBar.h"
#include "panehost/CChildFrameBase.h"
#include "view/MapFrameServices.h"

class CCmdUI;
class CGeopane;
class CLegendView;

class CMapFrame : public CChildFrameBase, public MapFrameServices {
    DECLARE_DYNCREATE(CMapFrame)
public:
    CMapFrame();
    ~CMapFrame() override;

    CGeopane* GetGeopanePtr() const { return m_pGeopane; }
    void SetGeopanePtr(CGeopane* view) { m_pGeopane = view; }
    CLegendView* GetLegendViewPtr() const { return m_pLegendView; }
    void SetLegendViewPtr(CLegendView* legend) { m_pLegendView = legend; }
    int GetCurToolID() const override { return m_nCurToolID; }
    void SetCurToolID(int id) override { m_nCurToolID = id; }
    // The zone bar's combo box, null while its window does not exist.
    CComboBox* GetZoneComboList() override;
    CXTipComboBox& GetCellCoverComboList() override { return m_wndCellCoverBar.m_wndCombo; }

    void UpdateStatusBar(int pane, CString text) override;
    void SetStatusPaneText(int pane, const CString& text, BOOL update) override
    {
        m_wndStatusBar.SetPaneText(pane, text, update);
    }
    // Hides the analysis bars; the standard and draw bars stay.
    void HideOutControls();
    void ShowZoneToolbar(BOOL show);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Bars, in declaration order of the window's furniture.
    CBCGPStatusBar m_wndStatusBar;
    CBCGPToolBar m_wndStandardBar;
    CBCGPToolBar m_wndGISAnalyseBar;
    CBCGPToolBar m_wndDrawBar;
    CBCGPToolBar m_wndScannerBar;
    CBCGPToolBar m_wndAutoCoverBar;
    CBCGComboBar m_wndZoneBar;
    CBCGComboBar m_wndBaseCellBar;
    CComboBoxToolBar m_wndCellCoverBar;
    CBCGPReBar m_wndReBar;

    afx_msg void OnMapToolsLegend();
    afx_msg void OnUpdateMapToolsLegend(CCmdUI* pCmdUI);
    afx_msg void OnMaptoolbarSelectStandard();
    afx_msg void OnMaptoolbarSelectGisanalyse();
    afx_msg void OnMaptoolbarSelectCellanalyse();
    afx_msg void OnMaptoolbarSelectDrawTool();
    // The open-map command goes to the view's file dialog; refresh and full extent reach the view
    // also while the legend pane is the active one.
    afx_msg void OnMapToolsOpenMap();
    afx_msg void OnMapToolsLayerControl();
    afx_msg void OnMapToolsRefresh();
    afx_msg void OnMapToolsLineAllCells();
    afx_msg void OnUpdateMapToolsLineAllCells(CCmdUI* pCmdUI);
    afx_msg void OnMapToolsPrint();
    afx_msg void OnMapToolsGlobal();
    afx_msg void OnMapToolsScaleBar();
    afx_msg void OnUpdateMapToolsScaleBar(CCmdUI* pCmdUI);
    afx_msg void OnMapToolsClearDraw();
    // Enabled exactly when the host has a log file open.
    afx_msg void OnMapToolsLogTrace();
    afx_msg void OnUpdateMapToolsLogTrace(CCmdUI* pCmdUI);

    // The common tools (32608-32620, 32668): the id becomes the current tool id, then the view's
    // operation of the id runs; the neighbour search (32614) has none and does nothing more.
    afx_msg void OnMapCommonTool(UINT id);
    // Enabled with a view (the angle tool also needs a visible cell layer, the mileage tool an IE
    // layer; scene 1 offers no measuring tool), checked when it is the current tool id.
    afx_msg void OnUpdateMapCommonTool(CCmdUI* pCmdUI);
    // The drawing tools (32678-32682): the id becomes the current and the last analysis id, then
    // the view's drawing tool of the id is chosen.
    afx_msg void OnMapDrawTool(UINT id);
    // The zone tool: its id becomes the current tool id, then the view starts the polygon of a
    // new zone.
    afx_msg void OnMapToolsSelectZone();
    // Drawing and zone tools: checked while the id is the current tool id.
    afx_msg void OnUpdateCheckedWhileCurrent(CCmdUI* pCmdUI);
    // The single-cell line command (32670), on no bar: it records itself as the current and the
    // last analysis id and does nothing more; checked while it is the current tool id.
    afx_msg void OnMapToolsSingleCellLine();
    // The query, clear-temporary-layers and export-extent commands (32628-32630) do nothing.
    afx_msg void OnMapToolsQuery() {}
    afx_msg void OnMapToolsCleanTemp() {}
    afx_msg void OnMapToolsExport() {}
    // The coverage commands of the GIS-analysis bar (32671-32677; CMapFrameCoverage.cpp): the
    // cell-cover tool, which records itself as the current and last analysis id after it is
    // chosen, and the stream-wide analyses, which record nothing. Enabled while the current
    // stream is shown (IsAnalysisStreamShown) and its network has the analyses' fields, the tool
    // also needing a cell layer and the over-angle and over-distance analyses a cell layer of the
    // stream's network.
    afx_msg void OnMapGISAnalyseTool(UINT id);
    afx_msg void OnUpdateMapGISAnalyseTool(CCmdUI* pCmdUI);
    // The scanner bar's cell-cover tool modes (32717, 32718): both ids recorded, then the view's
    // operation. Enabled with a current stream whose network has the analyses' fields, a cell
    // layer and an IE layer.
    afx_msg void OnMapScannerTool(UINT id);
    afx_msg void OnUpdateMapScannerTool(CCmdUI* pCmdUI);
    // The auto-cover bar (CMapFrameAutoCover.cpp): 33300-33306 the problem layer of their
    // category, enabled outside scene 1 while the host's active stream is a TD-SCDMA or LTE one;
    // 33307 the verify tool (both ids recorded), enabled outside scene 1 while a problem layer
    // exists and checked while it is the current tool.
    afx_msg void OnMapToolAutoCover(UINT id);
    afx_msg void OnUpdateMapToolAutoCover(CCmdUI* pCmdUI);
    afx_msg void OnMapToolAutoCoverVerify();
    afx_msg void OnUpdateMapToolAutoCoverVerify(CCmdUI* pCmdUI);
    // The cell-analysis bar (32726-32744, CMapFrameCellAnalysis.cpp): the view's operation of the
    // id, the ids recorded as its row says. Enabled while a cell layer exists and the row's own
    // condition holds, checked while it is the current tool id; a scene-1 window hides the bar.
    // When the project's custom code groups are switched off while a custom-group command
    // (32733, 32734) is the current tool, the select tool becomes current again. The ids
    // 32737-32739 of the range have no command: they do nothing and show disabled.
    afx_msg void OnMapCellAnalyseTool(UINT id);
    afx_msg void OnUpdateMapCellAnalyseTool(CCmdUI* pCmdUI);

    // The map view is the splitter's active pane.
    BOOL IsMapPaneActive() override;
    // The analyses of the GIS-analysis bar have a stream: the current stream is named, shown as
    // samples or events, and is of one technology.
    BOOL IsAnalysisStreamShown();

    // Stores the window (title, restored rectangle, show state, layers in drawing order, less any
    // whose files could not be written) into the host's project, the layers' drawing order into
    // their settings, and saves the drawings; FALSE when the drawings could not be saved (a message
    // box said why).
    BOOL SaveState();

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateStandardToolBar();
    BOOL CreateDrawToolBar();
    BOOL CreateScannerToolBar();
    BOOL CreateGISAnalyseToolBar();
    BOOL CreateBaseCellToolBar();
    BOOL CreateAutoCoverToolBar();
    BOOL CreateCellCoverAnalyseToolBar();
    BOOL CreateZoneToolBar();
    BOOL CreateToolBar(CBCGPToolBar& bar, UINT resourceId);
    BOOL CreateReBar();
    void SizeBands();
    BOOL CreateStatusBar();
    void FlipControlBar(CControlBar& bar);

    void ArrangeWindows();
    BOOL PointInToolBar(const CPoint& screenPoint) const;
    void DisplayToolBarSelectMenu(const CPoint& screenPoint);
    BOOL IsZoneComboEdit(HWND hwnd);

    int m_nZoneComboIndex = -1;
    int m_nCurToolID = -1;
    int m_nLastAnalyseID = -1;
    CGeopane* m_pGeopane = nullptr;
    CLegendView* m_pLegendView = nullptr;
    CBCGPSplitterWnd m_wndSplitter;
    BOOL m_bClientCreated = FALSE;
    BOOL m_bShowLegend = TRUE;
    int m_nLegendWidth = -1;
    int m_nViewWidth = -1;
};
