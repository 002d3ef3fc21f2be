/*
 * Hosts the map control in a form view and turns host requests and menu commands into calls on the
 * control m_map and the layer manager m_mapMgr. DoDataExchange puts the control in place of the
 * form's place holder; OnInitialUpdate then sets up its properties, the tip window, the route
 * marks, the arrow tool, the layout, the accelerators and the timer. Layers come in as observers
 * for the host, as files reopened for a project or as files the user picks. The legend and the
 * cell search window may be absent, so their pointers are tested before use.
 */
#include "view/CGeopane.h"

#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/resources/IconHandles.h"
#include "afx/resources/ResourceRegistry.h"
#include "afx/window/Accelerators.h"
#include "basekit/project/CProject.h"
#include "drivetest/CRouteLayer.h"
#include "layers/CMapLayerBase.h"
#include "legend/CLegendView.h"
#include "mapctl/MapFilePath.h"
#include "mapmgr/LayerFactory.h"
#include "molib/core/DispatchIds.h"
#include "network/ProtocolTypeEnum.h"
#include "tools/CMoToolManager.h"
#include "view/CCellCoverZoneManager.h"
#include "view/CCellQueryDlg.h"
#include "view/MapCommandIds.h"
#include "zones/CZoneLayer.h"

#include <algorithm>

namespace {
constexpr UINT kFormId = 3100;
constexpr int kMapControlId = 3101;
constexpr UINT kAcceleratorTable = 1007;
constexpr UINT kTimerElapse = 100;
// Margin around the full extent, as a share of its larger side.
constexpr double kFullExtentMargin = 0.01;
constexpr DWORD kOpenMapFlags = OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
// A multiple selection comes back as one text holding the folder and each file name, so the buffer
// has to be far larger than a single path.
constexpr DWORD kOpenMapBufferSize = 65536;
constexpr const char* kMapFilter =
    "ESRI Shape File(*.shp)|*.shp|MapInfo TAB File(*.tab)|*.tab|Image Files(*.bmp;*.jpg)|*.bmp;*.jpg||";
constexpr const char* kImageFilter = "Image Files(*.bmp;*.jpg)|*.bmp;*.jpg||";
}  // namespace

IMPLEMENT_DYNCREATE(CGeopane, CFormView)

BEGIN_MESSAGE_MAP(CGeopane, CFormView)
ON_WM_SIZE()
ON_COMMAND(kCmdMapToolsRefresh, &CGeopane::OnMapToolsRefresh)
ON_COMMAND(kCmdMapToolsGlobal, &CGeopane::OnMapToolsGlobal)
ON_COMMAND(kCmdMapToolsFind, &CGeopane::OnMapToolsFind)
ON_COMMAND(kCmdMapExportBmp, &CGeopane::OnMapExportBmp)
ON_COMMAND(kCmdMapExportClipboard, &CGeopane::OnMapExportClipboard)
ON_COMMAND(kCmdMapExportJpg, &CGeopane::OnMapExportJpg)
ON_COMMAND(kCmdMapExportEmf, &CGeopane::OnMapExportEmf)
ON_WM_TIMER()
ON_WM_KILLFOCUS()
ON_WM_CLOSE()
ON_WM_MOUSEWHEEL()
ON_WM_INITMENUPOPUP()
ON_WM_SETCURSOR()
ON_COMMAND(kCmdMapToolsScaleBar, &CGeopane::OnMapToolsScaleBar)
ON_COMMAND(kCmdMaptoolsBack, &CGeopane::OnMaptoolsBack)
ON_COMMAND(kCmdMaptoolsForward, &CGeopane::OnMaptoolsForward)
ON_UPDATE_COMMAND_UI(kCmdMaptoolsBack, &CGeopane::OnUpdateMaptoolsBack)
ON_UPDATE_COMMAND_UI(kCmdMaptoolsForward, &CGeopane::OnUpdateMaptoolsForward)
ON_COMMAND_RANGE(kCmdZoomToLayerFirst, kCmdZoomToLayerLast, &CGeopane::OnZoomToLayer)
ON_COMMAND(kCmdMaptoolsZoomtodt, &CGeopane::OnMaptoolsZoomtodt)
ON_COMMAND(kCmdMaptoolsZoomtoCell, &CGeopane::OnMaptoolsZoomtoCell)
ON_COMMAND(kCmdMaptoolsZoomtoBusiness, &CGeopane::OnMaptoolsZoomtoBusiness)
ON_COMMAND(kCmdMapToolsClearDraw, &CGeopane::OnMapToolsClearDraw)
ON_COMMAND(kCmdMapToolsExportZone, &CGeopane::OnMapToolsExportZone)
ON_COMMAND(kCmdMapToolsImportZone, &CGeopane::OnMapToolsImportZone)
ON_COMMAND(kCmdMapToolsDeleteZone, &CGeopane::OnMapToolsDeleteZone)
ON_COMMAND(kCmdMapToolsShowZone, &CGeopane::OnMapToolsShowZone)
END_MESSAGE_MAP()

CGeopane::CGeopane()
    : CFormView(kFormId), m_mapMgr(this),
      m_pCellCoverZoneMgr(std::make_unique<CCellCoverZoneManager>(&m_map, &m_mapMgr))
{}

CGeopane::~CGeopane()
{
    // Layers leave the map first, their files stay; then what the view owns, in this order.
    m_mapMgr.CloseAllLayers(FALSE);
    // Left to member destruction, these four would go in the opposite order. m_map and m_mapMgr,
    // to which the search window and the zone manager were given pointers, are still alive here.
    m_pZoneLayer.reset();
    m_pRouteLayer.reset();
    m_pCellQueryDlg.reset();
    m_pCellCoverZoneMgr.reset();
}

void CGeopane::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    // UpdateData comes through here each time, so BindMapControl returns at once when the control
    // already has a window.
    BindMapControl();
}

void CGeopane::BindMapControl()
{
    // The form's control 3101 is a place holder: the map control takes its place, id and rectangle.
    if (m_map.GetSafeHwnd())
        return;
    CWnd* placeHolder = GetDlgItem(kMapControlId);
    if (!placeHolder)
        return;
    CRect rect;
    placeHolder->GetWindowRect(&rect);
    // The rectangle is in screen coordinates, while a child window is created in its parent's
    // client coordinates.
    ScreenToClient(&rect);
    const DWORD style = placeHolder->GetStyle() | WS_CHILD | WS_VISIBLE;
    // Destroyed before Create, so that two children do not share id 3101. Its rectangle and style
    // are read above because they are gone with the window.
    placeHolder->DestroyWindow();
    // If Create fails, no event sink is set and GetMapWnd goes on answering null.
    if (m_map.Create(nullptr, "", style, rect, this, kMapControlId))
        m_map.SetEventSink(this);
}

void CGeopane::OnInitialUpdate()
{
    // The base call runs UpdateData(FALSE) and with it DoDataExchange, so the map control is bound
    // before InitMapProperty needs it.
    CFormView::OnInitialUpdate();
    // The map control is linked in, so no control server has to be kept loaded first.
    InitMapProperty();
    CreateTipWnd();
    InitImageList();
    OnMapToolsArrow();
    ArrangeControls();
    {
        // The inner block ends the handle's life right after the accelerator table is loaded.
        CResourceHandle resourceHandle;
        m_hAccel = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(kAcceleratorTable));
    }
    // OnClose stops the timer by the same m_nTimerID.
    SetTimer(m_nTimerID, kTimerElapse, nullptr);
}

void CGeopane::InitMapProperty()
{
    if (!m_map.GetSafeHwnd())
        return;
    m_map.SetProperty(moLib::kMapStartupProperty8, 0);
    m_map.SetProperty(moLib::kMapStartupProperty2, FALSE);
    m_map.SetProperty(moLib::kMapStartupProperty45, 1);
    m_map.LoadDraw();
}

void CGeopane::InitImageList()
{
    // Images 0 and 1: the begin and end marks of the current stream's drive.
    CResourceHandle resourceHandle;
    m_imageList.Create(kRouteMarkSize, kRouteMarkSize, ILC_COLOR32 | ILC_MASK, 0, 1);
    for (const UINT icon : {kRouteBeginIcon, kRouteEndIcon})
        m_imageList.Add(LoadIconById(icon));
}

void CGeopane::ArrangeControls()
{
    CWnd* map = GetMapWnd();
    // WM_SIZE can arrive while the window is being built, before the map control is bound; there
    // is nothing to lay out then.
    if (!GetSafeHwnd() || !map)
        return;
    CRect client;
    GetClientRect(&client);
    map->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    m_map.Refresh();
}

void CGeopane::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    ArrangeControls();
}

CWnd* CGeopane::GetMapWnd()
{
    return m_map.GetSafeHwnd() ? &m_map : nullptr;
}

BOOL CGeopane::PreTranslateMessage(MSG* pMsg)
{
    // Accelerators see the message first. TRUE tells the message loop that it was handled, so the
    // key is not dispatched a second time.
    if (m_hAccel && TranslateAccelerator(GetSafeHwnd(), m_hAccel, pMsg))
        return TRUE;
    return CFormView::PreTranslateMessage(pMsg);
}

void CGeopane::SetScene(char scene)
{
    m_nScene = scene;
    // Scene 1 leaves the flag as it is; it does not switch the scale bar off.
    if (scene != 1)
        m_bShowScaleBar = TRUE;
}

// ---- host operations ------------------------------------------------------------------

IObserver* CGeopane::GetObserver(CString name, MapLayerTypeEnum type)
{
    CString sourcePath;
    // In this mode name arrives as a file path: the path is kept as the layer's source and its
    // title becomes the layer name, under which the layer is looked up below.
    if (m_bCreateByFile) {
        sourcePath = name;
        name = GetFileTitle(name);
    }
    // CreateLayer keeps a layer already on the map, unless it is a saved one opened as a map file.
    const BOOL created = m_bCreateByFile
                             ? m_mapMgr.IsLayerInMap(name) || m_mapMgr.CreateLayerFromFile(name, type, sourcePath)
                             : m_mapMgr.CreateLayer(name, type);
    // A layer already on the map counts as created, so asking again for the same file gives the
    // observer of the existing layer.
    if (!created)
        return nullptr;
    return m_mapMgr.GetObserver(name, type);
}

void CGeopane::InitServiceMgr(IServiceManager* serviceMgr)
{
    m_pServiceMgr = serviceMgr;
    m_netStreamLists.SetServiceMgr(serviceMgr);
}

std::vector<CString> CGeopane::OpenMap(std::vector<CString> files, int toBottom, std::vector<CString>* nameTaken)
{
    return m_mapMgr.OpenMapFiles(std::move(files), toBottom, nameTaken);
}

BOOL CGeopane::ReopenLayer(const CString& name, const CString& file, MapLayerTypeEnum type)
{
    // The layer is on the map already, opens as a plain map file, or is reopened by its class.
    // OpenMap answers the files that failed, so an empty list means success.
    const auto open = [&] {
        if (m_mapMgr.IsLayerInMap(name))
            return true;
        // A layer without a class of its own (a background map, a picture) comes back as a map file.
        if (!GetLayerRegistry(type))
            return OpenMap({file}, TRUE).empty();
        // The comparison makes a bool of the BOOL: the lambda's return type is deduced, and all
        // its returns must have the same type.
        return m_mapMgr.ReopenLayerFromFile(name, type, file) != FALSE;
    };
    if (!open())
        return FALSE;
    // Its files are the ones the project saved.
    m_mapMgr.NoteLayerReopened(name);
    return TRUE;
}

void CGeopane::UpdateLegend()
{
    // Does nothing until a legend has been attached through SetLegendViewPtr.
    if (m_pLegendView)
        m_pLegendView->RebuildAll();
}

void CGeopane::UpdateLegend(CString layerName)
{
    if (m_pLegendView)
        m_pLegendView->UpdateLayer(layerName);
}

void CGeopane::RefreshLineCellSymbol()
{
    m_mapMgr.RefreshLineCellSymbol();
}

void CGeopane::RefreshLineCellLayer()
{
    m_mapMgr.RefreshLineCellLayer(TRUE, TRUE);
}

void CGeopane::OnMapToolsLineAllCells()
{
    m_mapMgr.RefreshLineCellLayer(!m_mapMgr.HasNetLineLayer(), FALSE);
}

void CGeopane::RefreshVerifyLayerRenderer()
{
    m_mapMgr.RefreshVerifyLayerRenderer();
}

void CGeopane::RemoveAllMapLayers()
{
    m_mapMgr.RemoveAllMapLayers();
}

void CGeopane::RemoveAllBSAnalyMapLayers(ProtocolTypeEnum protocol)
{
    m_mapMgr.RemoveAllBSAnalyMapLayers(protocol);
}

void CGeopane::RemoveAllLineCell()
{
    m_mapMgr.RemoveAllLineCell();
}

void CGeopane::RefreshLogTraceLayer()
{
    m_mapMgr.RefreshLogTraceLayer();
}

void CGeopane::RefreshTrackingLayer()
{
    m_map.RefreshTrackingLayer();
}

// ---- view commands --------------------------------------------------------------------

void CGeopane::OnMapToolsRefresh()
{
    m_map.Refresh();
}

void CGeopane::OnMapToolsFind()
{
    if (!m_mapMgr.HasCellLayer(DOUBLEPROTOCOL)) {
        AfxGetMainWnd()->MessageBox("此图层不存在小区图层!", kProductCaption, MB_ICONERROR);
        return;
    }
    // An object whose window has been destroyed cannot be shown again; it is dropped here so that
    // a new one is made below.
    if (m_pCellQueryDlg && !m_pCellQueryDlg->GetSafeHwnd())
        m_pCellQueryDlg.reset();
    if (!m_pCellQueryDlg) {
        m_pCellQueryDlg = std::make_unique<CCellQueryDlg>(&m_mapMgr, &m_map);
        if (!m_pCellQueryDlg->Create(CCellQueryDlg::IDD)) {
            // Without this the next command would find an object that never got a window.
            m_pCellQueryDlg.reset();
            return;
        }
        CRect map;
        m_map.GetWindowRect(&map);
        // Only a newly made window is placed, two pixels inside the map's top left corner; one
        // that still exists stays where the user moved it.
        m_pCellQueryDlg->SetWindowPos(nullptr, map.left + 2, map.top + 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // SW_SHOWNA shows the window without activating it.
    m_pCellQueryDlg->ShowWindow(SW_SHOWNA);
}

void CGeopane::OnMapToolsGlobal()
{
    moLib::CMoRectangle full = m_map.GetFullExtent();
    if (full.IsEmpty())
        return;
    // Set before the margin is applied, because Inset changes full in place.
    m_map.SetFullExtent(full);
    // The larger side gives one margin for both axes: a full extent of 400 by 300 gives 0.01 x 400
    // = 4.
    const double margin = kFullExtentMargin * std::max(full.GetWidth(), full.GetHeight());
    full.Inset(margin, margin);
    m_map.SetExtent(full);
}

// Lets the user pick map files and opens them under the map's layers, sorted by kind.
void CGeopane::OnMapToolsOpenMap()
{
    // BeginOpenMap and ArrangeOpenedLayers enclose the whole loop, so the arranging runs once,
    // however often the dialog was shown and also after a cancel.
    m_mapMgr.BeginOpenMap();
    std::vector<char> buffer(kOpenMapBufferSize, '\0');
    CFileDialog mapDialog(TRUE, "*.shp", nullptr, kOpenMapFlags, kMapFilter, this);
    // The dialog writes the chosen names into this buffer, which is declared first and so outlives
    // it. nMaxFile is one less than the size, which leaves the last zero untouched.
    mapDialog.m_ofn.lpstrFile = buffer.data();
    mapDialog.m_ofn.nMaxFile = kOpenMapBufferSize - 1;
    CFileDialog imageDialog(TRUE, "*.bmp;*.jpg", nullptr, kOpenMapFlags, kImageFilter, this);
    // A scene 1 window offers pictures only; the others offer shapefiles, TAB files and pictures.
    CFileDialog& dialog = m_nScene == 1 ? imageDialog : mapDialog;
    for (;;) {
        if (dialog.DoModal() == IDOK) {
            std::vector<CString> paths;
            for (POSITION pos = dialog.GetStartPosition(); pos;)
                paths.push_back(dialog.GetNextPathName(pos));
            m_mapMgr.OpenMapFiles(paths, 1);
            if (g_project)
                g_project->SetModifiedFlag(TRUE);
        }
        // The dialog comes back only when the selection did not fit the buffer; a plain cancel
        // reports no error and leaves the loop.
        if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL)
            break;
        MessageBox("选择文件个数过多，请减少文件个数后重试", "提醒", MB_ICONEXCLAMATION);
    }
    m_mapMgr.ArrangeOpenedLayers();
}

// ---- life cycle -----------------------------------------------------------------------

void CGeopane::OnClose()
{
    // The base handler is not called, so this message stops the timer but does not destroy the
    // window here.
    KillTimer(m_nTimerID);
}

BOOL CGeopane::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Every 120 units zoom one step: away from the user doubles the extent, towards halves it.
    for (int steps = m_wheelZoom.Add(zDelta); steps != 0; steps += steps > 0 ? -1 : 1) {
        // Read again for each step, so that the steps compound: two steps away from the user give
        // about four times the width and height. An empty extent gives up the remaining steps.
        moLib::CMoRectangle extent = m_map.GetExtent();
        if (extent.IsEmpty())
            break;
        extent.ScaleRectangle(steps > 0 ? 2.0 : 0.5);
        m_map.SetExtent(extent);
    }
    // The message still goes on to the scroll view after the zoom, and its answer is returned.
    return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
}
