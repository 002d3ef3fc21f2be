#pragma once
// The map view of one map window: a form view on dialog 3100 holding the map control (3101).
// The host's entry for a window (observers, map files, notifications, refreshes) and the
// receiver of the map control's events.

#include "afx/core/CString.h"
#include "afx/frames/CFormView.h"
#include "afx/gdi/CImageList.h"
#include "drivetest/CNetStreamLists.h"
#include "frame/CTipStatic.h"
#include "layers/MapLayerTypeEnum.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "molib/control/IMapEvents.h"
#include "view/WheelZoom.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCellCoverZoneManager;
class CCmdUI;
class CComboBox;
class CMenu;
class CMoToolSelect;
class CCellQueryDlg;
class CComboBox;
class CLegendView;
class CRouteLayer;
class CZoneLayer;
class IDataStream;
class IObserver;
class IServiceManager;
class ISubject;
namespace moLib {
class CMoTextSymbol;
class CMoToolEx;
}  // namespace moLib

class CMoToolCellVerify;
class CGeopane : public CFormView, private moLib::IMapEvents {
    DECLARE_DYNCREATE(CGeopane)
public:
    CGeopane();
    ~CGeopane() override;

    // Host operations.
    IObserver* GetObserver(CString name, MapLayerTypeEnum type);
    void InitServiceMgr(IServiceManager* serviceMgr);
    // Hands map files to the layer manager (CMapMgr::OpenMapFiles); a non-zero flag puts new
    // shapefile layers at the bottom. Answers the files that were missing or did not open;
    // nameTaken as for OpenMapFiles.
    std::vector<CString> OpenMap(std::vector<CString> files, int toBottom, std::vector<CString>* nameTaken = nullptr);
    // A layer the project saved, opened again from its file under the layers on the map: one of a
    // type with a class as a layer of that type, drawn from what its file keeps and listed in the
    // legend, whose next update loads the subject the host attaches; any other as a map file.
    // FALSE when it did not open. A layer reopened, or on the map already, is one the saved
    // project records (CMapMgr::IsLayerSaved).
    BOOL ReopenLayer(const CString& name, const CString& file, MapLayerTypeEnum type);
    // Before the host closes log files (their streams' names): the IE, event, neighbour
    // optimisation and analysis layers of those streams, an indoor test's floor-plan layers and
    // the log traces of those files leave the map and the legend; the cell coverage zones forget
    // the streams and the manager's current stream moves to a layer still shown. When a removal
    // leaves the map empty the window closes and nothing further is done. Always 1.
    int DoBeforeCloseLogFile(std::vector<CString> files);
    // Before the host deletes producers: the IE, event and neighbour optimisation layers, and the
    // pilot pollution and neighbour optimisation analysis layers, whose parameter is one of them
    // leave the map and the legend (the window closes when that empties the map); then the
    // network-wide line layer is rebuilt.
    void DoBeforeDeleteProducer(std::vector<CString> producers);
    void UpdateLegend();
    void UpdateLegend(CString layerName);
    // Forward to the layer manager's operations of these names.
    void RefreshVerifyLayerRenderer();
    void RemoveAllMapLayers();
    void RemoveAllBSAnalyMapLayers(ProtocolTypeEnum protocol);
    // Forward to the layer manager: the lines' symbols take the current line setting again, the
    // network-wide line layer is rebuilt, the layers' cached lines to cells are dropped, each log
    // trace is rebuilt and zoomed to.
    void RefreshLineCellSymbol();
    void RefreshLineCellLayer();
    void RemoveAllLineCell();
    void RefreshLogTraceLayer();
    // The drive route from its point and line shapefiles, put on the map and read. FALSE, with a
    // message and the route as it was, when a file cannot be opened or holds the wrong shapes.
    BOOL CreateRouteLayer(CString pointPath, CString linePath);
    // Spreads the stream's records evenly along the route (each segment takes its share of the
    // records, the last the rest) and writes their longitude and latitude. False without a route.
    bool CalculateRoute(IDataStream* stream);
    bool CalculateRoute(ISubject* subject);
    // Redraws only the tracking layer, which raises the after-draw event with its overlays.
    void RefreshTrackingLayer();
    // The IE, coverage and neighbour optimisation layers on the map that are visible draw the
    // lines of their selected samples to their cells.
    void DrawIECover();
    // The lines of the selected points of every visible event layer, in map order.
    void DrawEventCover();
    // The lines of the selected cells of every visible cell layer to their samples, in map order.
    void DrawCellCover();
    // The verify tool's selection, then the segments of every visible automatic coverage layer.
    void DrawAutoCover(CDC* pDC);
    // The relation lines of every check and neighbour advice layer shown by its stored setting,
    // in map order.
    void DrawCellAnalyCover();
    // Empties the layer manager's neighbour modification log.
    void ClearNCellModifyContent();
    // Host entries of the code plan (CGeopaneChecks.cpp): the map centred on a cell of a visible
    // cell layer (the LAC counts on GSM layers only; false, nothing changed, when no visible cell
    // layer holds the cell); the code checks whose isolation distances changed (CodeSepChangeEnum bits)
    // loaded again; the TD-to-GSM check layers and their subjects removed, the select tool back
    // when a TD-to-GSM command's tool was current.
    bool SynSameFreqCodeToMap(long ci, long lac);
    void RespondOptionForFreqCodeLayer(int changed);
    void RemoveTDGSMDataFromMap();
    // Hover tip: pending flag and the lines of the next tip.
    void ShowTip(BOOL show) { m_bTipPending = show; }
    void SetTipInfo(std::vector<CString>& lines) { m_vecTipLines = lines; }

    // Accessors.
    moLib::CMap1Ex* GetMapPtr() { return &m_map; }
    CMapMgr& GetMapMgr() { return m_mapMgr; }
    IServiceManager* GetSevMgrPtr() const { return m_pServiceMgr; }
    CLegendView* GetLegendViewPtr() const { return m_pLegendView; }
    void SetLegendViewPtr(CLegendView* legend) { m_pLegendView = legend; }
    BOOL IsShowScaleBar() const { return m_bShowScaleBar; }
    BOOL IsCreateByFile() const { return m_bCreateByFile; }
    void SetCreateByFile(int createByFile) { m_bCreateByFile = createByFile; }
    CRouteLayer* GetRouteLayer() const { return m_pRouteLayer.get(); }
    CZoneLayer* GetZoneLayer() const { return m_pZoneLayer.get(); }
    // The frame's zone combo box; null while it does not exist.
    CComboBox* GetZoneListPtr();
    // The zone names by combo item index (zone names[i] is the text of item i).
    std::map<int, CString>* GetZoneNamesPtr() { return &m_mapZoneNames; }
    char GetScene() const { return m_nScene; }
    // Any scene but 1 switches the scale bar on.
    void SetScene(char scene);
    CTipStatic& GetTipWnd() { return m_wndTip; }

    // The map control's window (control 3101), null before the view's window exists.
    CWnd* GetMapWnd();
    // Stretches the map control over the whole client area and redraws it.
    void ArrangeControls();

    // View commands.
    afx_msg void OnMapToolsRefresh();
    // Builds the network-wide line layer when there is none, else takes it away.
    afx_msg void OnMapToolsLineAllCells();
    afx_msg void OnMapToolsGlobal();
    // The cell search window, made once and shown again (Ctrl+F); refused without a cell layer.
    afx_msg void OnMapToolsFind();
    afx_msg void OnMapToolsOpenMap();
    // Prints one page, the header picture above the map, on the printer the print dialog chose;
    // a printer that cannot print it, or a file it cannot be written into, is told. The tip window
    // is hidden afterwards. TRUE when the page was printed.
    afx_msg BOOL OnMapToolsPrint();
    // The map at the window's size to the clipboard, or to a BMP, JPEG (quality 85) or EMF file
    // chosen in a save dialog; a picture that cannot be made or written is told.
    afx_msg void OnMapExportClipboard();
    afx_msg void OnMapExportBmp();
    afx_msg void OnMapExportJpg();
    afx_msg void OnMapExportEmf();
    // The printed page, respectively its map alone, drawn on any DC by its device units; FALSE
    // when the map cannot be drawn there.
    BOOL PrintGeopane(CDC* pDC);
    BOOL ExportMapToDC(CDC* pDC);
    // A BMP file of width x height pixels showing the drive-test layers with the scale bar (empty
    // layerName), or the named layer without it (the drive-test layers when it is not on the map).
    // The map control's size and place, the scale-bar flag and the extent with its history are as
    // they were afterwards, whatever happened; FALSE when the picture could not be written.
    [[nodiscard]] BOOL ExportMapToFile(const CString& path, int width, int height, const CString& layerName);
    // The layer control dialog; after OK the layers follow their settings again, and the legend
    // is rebuilt when the dialog changed the layers (also after Escape).
    afx_msg void OnMapToolsLayerControl();

    // Tool commands: each first leaves the current tool (SwitchTool), then selects its tool. The
    // select tool in its four modes (exclusive); the navigation tools (not exclusive, so a tool in
    // the middle of its work stays active while the user navigates).
    void OnMapToolsArrow();
    void OnMapToolsSelectByCircle();
    void OnMapToolsSelectByRectangle();
    void OnMapToolsSelectByPolygon();
    void OnMapToolsZoomIn();
    void OnMapToolsZoomOut();
    void OnMapToolsPan();
    // Also hands the map's cursor to the view's cursor 2051.
    void OnMapToolsCenterAt();
    // The measuring tools (exclusive).
    void OnMapToolsDistance();
    void OnMapToolsStarDistance();
    // The identify tool (exclusive); it gets the layer manager.
    void OnMapToolsInfo();
    // The angle between a point and a cell's azimuth (exclusive); the tool gets the layer manager.
    void OnMapToolsDegreeDistance();
    void OnMapToolsMeasureMileage();
    // Shows or hides the scale bar.
    void OnMapToolsScaleBar();
    // Coverage commands (CGeopaneCoverage.cpp). The cell-cover tool (exclusive, with the layer
    // manager) in its modes: single-cell, scanner cell and scanner over-coverage of a clicked cell.
    void OnMapToolsCellCover();
    void OnMapToolsScannerCellCoverage();
    void OnMapToolsScannerExceedCoverage();
    // The automatic coverage-problem layer of type (48 to 54) for the current stream, its analysis
    // run first when the stream has none; a category without problem segments removes the layer
    // and says so (CGeopaneAutoCover.cpp).
    void UseAutoCoverTool(MapLayerTypeEnum type);
    // The automatic coverage verify tool, exclusive.
    void UseAutoCoverVerifyTool();
    // The stream-wide coverage analyses of the current stream (CMapMgr::ShowFirstCellCover ...).
    void OnMapToolsFirstCellCover();
    void OnMapToolsSecondCellCover();
    void OnMapToolsValidCellCount();
    void OnMapToolsBreakAngle();
    void OnMapToolsExceedCoverage();
    void OnMapToolsNoMainServCell();
    // The cell coverage zones (CGeopaneCoverZones.cpp): of every cell with samples in the stream
    // chosen in the cell-cover bar, on the cell layer of its network (nothing without either);
    // the tool that picks the cells whose zones are shown, with that stream.
    void OnMapToolsShowAllCellCoverZone();
    void OnMapToolsShowSomeCellCoverZone();
    // Clicks the drawn sector of the cell (CI, LAC) of the protocol's cell layer with the current
    // tool as the user clicks it: the map centred on it and focused, a left press and release with
    // the key mask shift (1 Shift, 2 Ctrl), those keys held meanwhile, and a tool that tracks the
    // mouse given a shape of no size. FALSE, with nothing clicked, when no visible cell layer draws
    // the cell there.
    BOOL ClickCell(int protocol, int ci, int lac, short shift);
    // Drags the rectangle from (lon1, lat1) to (lon2, lat2) with the current tool: a left press at
    // the first corner with the key mask shift held, the tool's tracking given the rectangle.
    void DragOnMap(double lon1, double lat1, double lon2, double lat2, short shift);
    // The host made the stream of that name its active one: it becomes the layer manager's
    // current stream and, chosen in the stream combo, the current coverage stream.
    void FollowActiveStream(const CString& name);
    // Draws the trace of one of the host's open log files: the only one, or the one chosen in the
    // log-file choice dialog when there are more; a cancelled choice shows nothing.
    void OnMapToolsLogTrace();
    // The cell-analysis bar (CGeopaneChecks.cpp): the network-wide checks run at once; the checks
    // of a clicked cell select their verify tool with the check type of the command (the cell
    // verify tool also with whether it picks from the code verification layer of that type).
    void OnMapNBorCellVerify();
    void OnMapLonelyCellVerify();
    void OnMapUnilatralCellVerify();
    // The antenna-judge tool (check type 45) with the layer manager.
    void OnMapCellAntennaJudge();
    void OnMapFreqAndCodeQuery();
    void OnMapFreqAndCodeVerify();
    void OnMapFreqAndDownCodeQuery();
    void OnMapFreqAndDownCodeVerify();
    void OnMapFreqAndCustomCodeVerify();
    void OnMapFreqAndCustomCodeQuery();
    void OnMapSameCodeQuery();
    void OnMapSameCodeVerify();
    void OnMapNBorCellOptimization();
    void OnMapCellVerify(bool fromVerifyLayer, MapLayerTypeEnum verifyType);
    void OnMapTDGSMNCellVerify();
    void OnMapTDGSMNCellQuery();
    // Selects the verify tool exclusively and gives it the layer manager and the check type.
    template <class Tool>
    CMoToolCellVerify* SelectVerifyTool(MapLayerTypeEnum checkType);
    // Tidies up after the current tool before name is selected: the custom cursor goes, a tip
    // hides; choosing any tool but a navigation tool, the identify tool or the select tool drops
    // the measured shapes and selections of the tools that keep them.
    void SwitchTool(const CString& name);
    // "ToolZoomIn", "ToolZoomOut", "ToolZoomPan", "ToolCenterAt", "ToolInfo".
    static BOOL IsCommonTools(const CString& name);

    // Extent history and zooms to layers.
    afx_msg void OnMaptoolsBack();
    afx_msg void OnMaptoolsForward();
    afx_msg void OnUpdateMaptoolsBack(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMaptoolsForward(CCmdUI* pCmdUI);
    // Item id of the zoom-to-layer submenu: the layer it names.
    afx_msg void OnZoomToLayer(UINT id);
    afx_msg void OnMaptoolsZoomtodt();
    afx_msg void OnMaptoolsZoomtoCell();
    afx_msg void OnMaptoolsZoomtoBusiness();
    // The host's own cursor over the map (id, or none); TRUE when no custom cursor is kept.
    BOOL UseCustomCursor(BOOL use, UINT cursorId);
    BOOL IsPointInMap(const CPoint& screenPoint);

    // Arrow, Home and End keys pressed on the map: with a navigation, identify or select tool
    // current, the layer of the first selection moves to another record (its layer object walks
    // the records at the selected place), which becomes the selection.
    void OnKeyDown(UINT key);
    // Status-bar position of the tool's current point while the cursor is over the view.
    void UpdatePosInfo(moLib::CMoToolEx* tool);
    // Every data, coverage and automatic-coverage layer on the map follows the point.
    void SynotherViews(double x, double y);

    // Moving a layer with the mouse: a data or coverage layer is centred on its first feature and
    // the next left click moves it by the mouse's way (any other click, or Escape, cancels).
    void OffsetLayerByTool(CString layer);
    void BeginOffset(CString layer, double x, double y);
    void ShowOffsetLine(double x, double y);
    void EndOffset();
    // Escape while a layer is moved with the mouse: the move ends and the layer stays where it
    // was. FALSE when no move was in progress.
    BOOL CancelOffset();
    // Zones (CGeopaneZones.cpp). The zone layer of "ZoneLayer.shp" in the map folder, opened or
    // made empty; FALSE before the windows exist. TRUE at once when there is one.
    BOOL CreateZoneLayer();
    // Fills the zone combo box with the zone layer's names, selects the first as current zone.
    void InitComboListByZoneLayer();
    // The zone polygon tool; the drawn polygon becomes a zone named with CNamePolyDlg.
    afx_msg void OnMapToolsSelectZone();
    afx_msg void OnMapToolsExportZone();
    afx_msg void OnMapToolsImportZone();
    // Deletes the zone the combo box's text names (the item found for it, whatever the case of
    // the text), after asking when a filter of the host uses it, and the host's filters of it.
    afx_msg void OnMapToolsDeleteZone();
    afx_msg void OnMapToolsShowZone();
    // Renames the zone of combo item index to name (typed into the combo box's edit field), in
    // the layer, the combo box and the host's filters; the highlight follows a renamed current
    // zone. A name that clashes with another zone is refused; an unchanged one does nothing.
    void UpdateZoneName(int index, const CString& name);
    // The zone combo's selection changed: its text becomes the current zone.
    void OnMapToolsCBNSelPolygon();
    // Drawing commands (CGeopaneDrawing.cpp): each makes its drawing tool current.
    afx_msg void OnMapToolsDrawLine();
    afx_msg void OnMapToolsDrawText();
    afx_msg void OnMapToolsDrawEllipse();
    afx_msg void OnMapToolsDrawRectangle();
    afx_msg void OnMapToolsDrawPolygon();
    // Removes every stored drawing.
    afx_msg void OnMapToolsClearDraw();
    // The data-stream combo's selection changed: its stream (none for a header) becomes the current
    // coverage stream, which the cell-cover tool is given; a stream also becomes the layer
    // manager's current stream and the host's active one.
    void OnMapToolsCBNSelStream();
    // Fills the stream combo with the host's streams under their network headers (TD-SCDMA, GSM,
    // LTE) and selects the current coverage stream.
    void InitStreamList();
    IDataStream* GetCurCoverStream() const { return m_pCurCoverStream; }
    CCellCoverZoneManager* GetCellCoverZoneMgr() const { return m_pCellCoverZoneMgr.get(); }

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnClose();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // Fills the zoom-to-layer submenu with the map's layers; a scene-1 window's tool submenu
    // loses its measuring and cell search entries.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // Puts the map control in the place of the form's control 3101.
    void BindMapControl();
    void InitMapProperty();
    BOOL CreateTipWnd();
    // n positions at 1/n, 2/n, ... n/n of the way from a to b; false for n below 1.
    bool CalculateCoordinate(const moLib::CMoPoint& a, const moLib::CMoPoint& b, long n, std::vector<double>& x,
                             std::vector<double>& y);
    // Opens a route file as the map's top layer of that shape type; empty, after a message, when
    // it cannot.
    moLib::CMoMapLayer OpenRouteFile(const CString& path, long shapeType);
    // The overlay images: the begin and end marks of the current stream's drive.
    void InitImageList();
    // The tip lines of the first tipped layer with a feature within 4 pixels of a control pixel.
    std::vector<CString> GetTipInfo(long x, long y);
    CSize CalacInfoSize(std::vector<CString>& lines);
    CSize CalacInfoSize(int chars, int lines);
    void ShowTipAt(std::vector<CString>& lines);
    void HideTip();
    // Zone steps: the zone names rebuilt from the combo items; the zone layer re-rendered when
    // zones are shown; a new zone from the zone polygon tool's polygon after a left press (the
    // zone layer made first when there is none).
    void RebuildZoneNames();
    void RenderZonesIfShown();
    void AddZoneFromTool();
    // The page's parts: the header picture (bitmap 2044) and the map.
    void DrawOtherToDC(CDC* pDC);
    BOOL CopyMapDCToPrintDC(CDC* pDC);
    // A bitmap resource of the plug-in at (x, y), width wide and as high as its proportions ask.
    void DrawBmpToDC(CDC* pDC, long bitmapResourceId, int x, int y, int width);
    // The whole bitmap stretched into the rectangle.
    void DrawBmpToDC(CDC* pDC, HBITMAP bitmap, int x, int y, int width, int height);
    // The save dialog of an export, then write on its path, telling a failure.
    void ExportWithDialog(const char* defaultExt, const char* filter, const std::function<BOOL(const CString&)>& write);

    // Whether the window under the cursor is the map control or one of its children.
    BOOL IsCursorOverMap();

    // The shut-down notices' steps. With the map empty (the window's zone layer aside), the frame
    // is asked to close, which takes this view away: true, and the caller returns at once.
    bool CloseIfMapEmpty();
    // The layer's parameter is one of the producers and the layer went.
    bool IsProducerLayerRemoved(const CString& name, const std::vector<CString>& producers);
    // A closed file is the log of the log trace layer of that name.
    static bool IsLogTraceOfClosedFile(const CString& name, const std::vector<CString>& files);
    // The cell coverage zones forget the closed streams; the current coverage stream goes when
    // it is one of them, and with it the cell-cover tool.
    void ForgetClosedCoverStream(const std::vector<CString>& files);
    // When the manager's current stream closed: the stream of the first IE or event layer on the
    // map that has one, else none.
    void ChooseStreamAfterClose(const std::vector<CString>& files);
    // The floor-plan layers of an indoor test's stream: the plan's image and its point and line
    // layers, named by the two folders below the project's "Indoor Test" folder that hold the
    // stream's log; empty for another stream or a log elsewhere.
    std::vector<CString> GetIndoorFloorRelativeLayers(CString stream);

    // Map control events: the current tool acts first, then the view by the tool's name. A text
    // thrown by the tool (already shown) abandons the event.
    void OnMouseDown(short button, short shift, long x, long y) override;
    void OnMouseMove(short button, short shift, long x, long y) override;
    // A right click with a navigation, identify or select tool shows the map's context menu.
    void OnMouseUp(short button, short shift, long x, long y) override;
    void OnDblClick() override;
    // Accepts exactly the kinds of map file a drop opens (IsMapFileKind), by the first file.
    void OnDragOver(const std::vector<CString>& files, long x, long y, short state, long* effect) override;
    void OnDragDrop(const std::vector<CString>& files, long x, long y) override;
    // The overlays in their fixed order: grid, scale bar, distance and star-distance tools, the
    // judged antenna directions, mileage and angle tools, selections, then the zone layer is put on top, then the stored drawings and the drawing
    // tool's shape.
    void OnAfterTrackingLayerDraw(CDC* pDC) override;

    void ShowMapContextMenu(long x, long y);
    // The client point (x, y) lies on the map control's window.
    BOOL IsClientPointInMap(long x, long y);
    // A left click at point while offsetting: the layer's offset grows by the way from the start
    // point.
    void ApplyOffset(const moLib::CMoPoint& point);
    // The select tool once the tool manager made it; null before.
    [[nodiscard]] CMoToolSelect* GetSelectTool() const;
    void SelectToolMode(int mode);
    // SwitchTool, then the tool of class Tool, exclusively or not.
    template <class Tool>
    void SelectToolByCommand(BOOL exclusive);
    BOOL IsActiveMapPane();
    // The cell-coverage bar's stream combo; null while its window does not exist.
    CComboBox* GetStreamCombo();
    // The current coverage stream, handed to the tool of the coverage zones.
    void SetCurCoverStream(IDataStream* stream);
    // SwitchTool, then the cell-cover tool exclusively, with the layer manager and the mode.
    void SelectCellCoverTool(int mode);

    // The layers a zoom to a group of layers takes in.
    enum class SCALETYPE { DriveTest = 0, Cell = 1, Business = 2 };
    BOOL IsLayerToScale(SCALETYPE type, const CString& name) const;
    // Shows the union of the group's vector layers that have records, with a margin.
    void ScaleMapToLayer(SCALETYPE type);

    // Each visible vector layer on the map, in map order, whose layer object layerOf gives (null:
    // none) draws the lines of its selection.
    void ShowLinesOfVisibleLayers(const std::function<CMapLayerBase*(const CString&)>& layerOf);
    // Overlays.
    void DrawGrid(CDC* pDC);
    void DrawScale(CDC* pDC);
    void DrawSelect(CDC* pDC);
    // The begin and end marks on the first and last sample of the current stream's IE layer,
    // while the host's option asks for them.
    void DrawBgnEndMark(CDC* pDC);
    // The distance tool's line, points, segment labels and total; the star tool's spokes, points
    // and labels.
    void DrawDistanceLine();
    void DrawStarDistance();
    // The angle tool's two lines and label; the first drawing after a measurement flashes the
    // lines three times on the map's timer.
    void DrawDegreeDistance();
    // The mileage tool's route, total and end marks, while its layer's stored setting is visible.
    void DrawMileage();
    // The antenna-judge tool's direction lines, once the tool exists.
    void DrawAntennaJudgeLine();
    // Zones stay above every other layer: a zone layer below the top is moved there and the map
    // drawn again.
    void MoveZoneLayerToTop();
    // text with symbol at the top-left corner of the shown extent.
    void DrawTextAtExtentCorner(const CString& text, const moLib::CMoTextSymbol& symbol);
    // The label of metres at the midpoint of from and to.
    void DrawMetresBetween(double metres, const moLib::CMoPoint& from, const moLib::CMoPoint& to,
                           const moLib::CMoTextSymbol& symbol);

    moLib::CMap1Ex m_map;
    CMapMgr m_mapMgr;
    CLegendView* m_pLegendView = nullptr;
    int m_nOffsetLayer = 0;
    double m_dOffsetStartX = 0.0;
    double m_dOffsetStartY = 0.0;
    double m_dOffsetCurX = 0.0;
    double m_dOffsetCurY = 0.0;
    CString m_strOffsetLayer;
    BOOL m_bShowScaleBar = FALSE;
    IServiceManager* m_pServiceMgr = nullptr;
    BOOL m_bCreateByFile = FALSE;
    // The route marks (InitImageList): icons 2042 and 2043, 24 pixels square.
    static constexpr UINT kRouteBeginIcon = 2042;
    static constexpr UINT kRouteEndIcon = 2043;
    static constexpr int kRouteMarkSize = 24;
    static constexpr int kRouteMarkOffset = 16;
    CImageList m_imageList;
    CTipStatic m_wndTip;
    std::vector<CString> m_vecTipLines;
    int m_nLastMouseX = 1;
    int m_nLastMouseY = 1;
    int m_nTickMouseX = 0;
    int m_nTickMouseY = 0;
    BOOL m_bTipPending = FALSE;
    UINT m_nTimerID = 1;
    BOOL m_bMouseInMap = 0;
    UINT m_nCustomCursor = 0;
    std::map<int, CString> m_mapZoneNames;
    BYTE m_bShowZones = 1;
    std::unique_ptr<CZoneLayer> m_pZoneLayer;
    signed char m_nScene = 0;
    std::unique_ptr<CRouteLayer> m_pRouteLayer;
    HACCEL m_hAccel = nullptr;
    std::unique_ptr<CCellQueryDlg> m_pCellQueryDlg;
    std::unique_ptr<CCellCoverZoneManager> m_pCellCoverZoneMgr;
    CNetStreamLists m_netStreamLists;
    IDataStream* m_pCurCoverStream = nullptr;
    BYTE m_bLastCtrl = 0;
    // The selected-layer text the selection overlay last put in the status bar.
    CString m_strSelectStatus;
    // How far the running print job came: prepared (the printer chosen) and the page printed.
    enum class PrintProgress { None, Prepared, Printed };
    PrintProgress m_printProgress = PrintProgress::None;
    // Wheel units not yet turned into a zoom step.
    WheelZoom m_wheelZoom;
};
