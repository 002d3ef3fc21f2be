// The map control's events as the view answers them: the current tool acts first, then the view
// acts by the tool's name; the keyboard walk through a layer's selected records; files dragged
// onto the map; moving a layer with the mouse; the overlays after every tracking-layer draw.
#include "view/CGeopane.h"

#include "afx/frames/CFrameWnd.h"
#include "afx/gdi/CDC.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/window/CMenu.h"
#include "afx/window/Keyboard.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "layers/CMapLayerBase.h"
#include "layers/MessageIdField.h"
#include "legend/CLegendView.h"
#include "legend/LegendCommandIds.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/CreateLine.h"
#include "mapctl/MapFilePath.h"
#include "mapctl/MapLayerFunctions.h"
#include "molib/control/IMapEvents.h"
#include "molib/data/table/ShapeSearch.h"
#include "tools/CMoToolMeasureMileage.h"
#include "tools/CMoToolSelect.h"
#include "tools/CommandGuard.h"
#include "view/MapCommandIds.h"
#include "view/MapFrameServices.h"

namespace {
// Tracking events are found again by tag, so adding and removing a mark must use the same string.
constexpr const char* kOffsetLineTag = "OffsetToolLine";
constexpr const char* kSynMarkTag = "SynMark";
// A COLORREF keeps red in its lowest byte, so 255 is pure red.
constexpr COLORREF kOffsetLineColour = 255;
constexpr long kLineSymbol = 1;
constexpr short kOffsetLineSize = 2;

bool IsTipTool(const CString& tool)
{
    return tool == "ToolInfo" || tool == "ToolAutoCoverVerify";
}

bool IsNavigationKey(UINT key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END;
}
}  // namespace

// Looks the tool up by name, current or not, so the keyboard walk can read its selections while
// another tool is in use. The result can be null.
CMoToolSelect* CGeopane::GetSelectTool() const
{
    return static_cast<CMoToolSelect*>(m_map.GetToolManager()->GetTool(CMoToolSelect::ToolName()));
}

BOOL CGeopane::IsClientPointInMap(long x, long y)
{
    CWnd* map = GetMapWnd();
    if (!map)
        return FALSE;
    // The mouse position is relative to the client area, while IsPointInMap is given screen
    // coordinates.
    CPoint point(static_cast<int>(x), static_cast<int>(y));
    ClientToScreen(&point);
    return IsPointInMap(point);
}

void CGeopane::OnMouseDown(short button, short shift, long x, long y)
{
    // Where the click points before the tool acts: a zoom or a pan changes what the pixel shows.
    const moLib::CMoPoint offsetPoint =
        m_nOffsetLayer ? m_map.ToMapPoint(static_cast<float>(x), static_cast<float>(y)) : moLib::CMoPoint();
    // When the guard reports failure the rest is skipped, so a layer offset in progress stays on
    // for the next press.
    if (!RunCommandGuarded([&] { m_map.MouseDown(button, shift, x, y); }))
        return;
    m_mapMgr.RemoveTrackingEvent(kSynMarkTag);
    // A press of any button ends the offset, but only the left one applies it. ApplyOffset must
    // run first, because EndOffset clears the start point and the layer name it reads.
    if (m_nOffsetLayer) {
        if (button == moLib::MouseButton::Left)
            ApplyOffset(offsetPoint);
        EndOffset();
    }
    m_bMouseInMap = IsClientPointInMap(x, y);
    // Read after the press, so that a tool change made by the press itself counts below.
    moLib::CMoToolEx* tool = m_map.GetToolManager()->GetCurTool();
    if (!tool)
        return;
    const CString name = tool->GetToolName();
    if (name == CMoToolSelect::ToolName()) {
        m_map.RefreshTrackingLayer();
        auto* select = static_cast<CMoToolSelect*>(tool);
        // Only point mode has one clicked position for the other layers to locate.
        if (select->GetSelectMode() == CMoToolSelect::kPoint) {
            const moLib::CMoPoint point = m_map.ToMapPoint(static_cast<float>(x), static_cast<float>(y));
            SynotherViews(point.GetX(), point.GetY());
        }
        if (m_pLegendView)
            m_pLegendView->SelectLayer(select->GetSelectedLayerName());
    }
    if (name == CMoToolMeasureMileage::ToolName()) {
        m_map.RefreshTrackingLayer();
        if (m_pLegendView)
            m_pLegendView->SelectLayer(static_cast<CMoToolMeasureMileage*>(tool)->GetLayerName());
    }
    if (name == "ToolDistance" || name == "ToolStarDistance" || name == "ToolDegreeDistance" ||
        name == "ToolCellAntennaJudge")
        m_map.RefreshTrackingLayer();
    // Centring moves the map under the grid and the scale, which are painted after the tracking
    // layer's draw, so a repaint is needed only while one of them is on.
    if (name == "ToolCenterAt" && (g_systemConfig.GetOtherOption().bShowGrid || m_bShowScaleBar))
        m_map.RefreshTrackingLayer();
    if (IsTipTool(name))
        HideTip();
    if (button == moLib::MouseButton::Left && name == "ToolDrawPolygon2")
        RunCommandGuarded([&] { AddZoneFromTool(); });
}

void CGeopane::OnMouseMove(short button, short shift, long x, long y)
{
    // The guard's result is not used: position, offset line and tip state are kept up even when
    // the tool's move fails.
    RunCommandGuarded([&] { m_map.MouseMove(button, shift, x, y); });
    m_bMouseInMap = IsClientPointInMap(x, y);
    CMoToolManager* tools = m_map.GetToolManager();
    // The map is not left without a tool: the select tool becomes current, in point mode. The null
    // pointer passes only the tool's type.
    if (!tools->GetCurTool()) {
        RunCommandGuarded([&] {
            if (auto* select =
                    static_cast<CMoToolSelect*>(tools->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE)))
                select->SetSelectMode(CMoToolSelect::kPoint);
        });
    }
    // The current tool is asked for again, since the step above may just have set it;
    // UpdatePosInfo accepts null.
    UpdatePosInfo(tools->GetCurTool());
    if (m_nOffsetLayer) {
        const moLib::CMoPoint point = m_map.ToMapPoint(static_cast<float>(x), static_cast<float>(y));
        ShowOffsetLine(point.GetX(), point.GetY());
    }
    m_nLastMouseX = static_cast<int>(x);
    m_nLastMouseY = static_cast<int>(y);
    // The timer shows a tip once the mouse rests with one of the two tipping tools current.
    if (IsTipTool(tools->GetCurToolName())) {
        // A move message can come without any movement. With the tick position at (100, 50), a
        // message at (100, 50) leaves the flag alone, while one at (101, 50) sets it.
        if (m_nLastMouseX != m_nTickMouseX || m_nLastMouseY != m_nTickMouseY)
            m_bTipPending = TRUE;
    }
    else {
        HideTip();
    }
}

void CGeopane::OnMouseUp(short button, short shift, long x, long y)
{
    RunCommandGuarded([&] { m_map.MouseUp(button, shift, x, y); });
    if (button != moLib::MouseButton::Right)
        return;
    // The name is taken after the release was handled, so the tool left current by it decides
    // whether the menu appears.
    const CString tool = m_map.GetToolManager()->GetCurToolName();
    if (IsCommonTools(tool) || tool == CMoToolSelect::ToolName())
        ShowMapContextMenu(x, y);
}

void CGeopane::ShowMapContextMenu(long x, long y)
{
    // Declared before the menu, so it is destroyed after it and covers its whole life.
    CResourceHandle resourceHandle;
    CMenu menu;
    if (!menu.LoadMenu(kMapMenu))
        return;
    CMenu* popup = menu.GetSubMenu(kMapContextPopup);
    if (!popup)
        return;
    if (!m_map.CanGoBack())
        popup->EnableMenuItem(kCmdMaptoolsBack, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    if (!m_map.CanGoForward())
        popup->EnableMenuItem(kCmdMaptoolsForward, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    // TrackPopupMenu takes screen coordinates, so the point is converted through the map's window;
    // the view, as owner, receives the chosen command.
    CPoint point(static_cast<int>(x), static_cast<int>(y));
    m_map.ClientToScreen(&point);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CGeopane::OnDblClick()
{
    RunCommandGuarded([&] { m_map.DblClick(); });
}

void CGeopane::OnDragOver(const std::vector<CString>& files, long, long, short, long* effect)
{
    // For an empty list or another kind of file, the effect stays as the caller set it.
    if (!files.empty() && effect && IsMapFileKind(files.front()))
        *effect = moLib::DropEffect::Copy;
}

void CGeopane::OnDragDrop(const std::vector<CString>& files, long, long)
{
    // The first file alone is opened, and only a kind the drag accepted.
    if (!files.empty() && IsMapFileKind(files.front()))
        m_mapMgr.OpenMapFiles({files.front()}, 1);
}

// ---- keyboard walk ------------------------------------------------------------------------

void CGeopane::OnKeyDown(UINT key)
{
    if (!IsNavigationKey(key))
        return;
    const CString tool = m_map.GetToolManager()->GetCurToolName();
    CMoToolSelect* select = GetSelectTool();
    if (!select || !(IsCommonTools(tool) || tool == CMoToolSelect::ToolName()))
        return;
    // The walk starts from a selected record's shape, gathers the ids of the records lying there,
    // lets the layer choose the next point for the key, and selects that point.
    const std::map<CString, moLib::CMoRecordset> selections = select->GetSelections();
    if (selections.empty())
        return;
    // The map is ordered by name, so with selections in several layers only the first name's layer
    // is walked.
    const CString layerName = selections.begin()->first;
    moLib::CMoRecordset records = selections.begin()->second;
    records.MoveFirst();
    if (records.GetEOF())
        return;
    const moLib::CMoShape shape = records.GetFields().Item("Shape").GetShape();
    moLib::CMoMapLayer mapLayer = m_mapMgr.GetMapLayer(layerName);
    CMapLayerBase* layer = m_mapMgr.FindLayer(layerName);
    if (shape.IsEmpty() || mapLayer.IsEmpty() || !layer)
        return;
    std::vector<int> ids;
    // Several records can overlap the same spot, so the layer is given all their ids and not just
    // the selected one's.
    moLib::CMoRecordset found = mapLayer.SearchShape(shape, moLib::moExtentOverlap, "");
    if (found.IsEmpty())
        return;
    // Taken once before the loop: the field reads whichever record the cursor is on. Records
    // without an id are left out.
    const moLib::CMoField idField = found.GetFields().Item(kMessageIdField);
    for (found.MoveFirst(); !found.GetEOF(); found.MoveNext())
        if (const std::optional<long> id = MessageIdOf(idField))
            ids.push_back(static_cast<int>(*id));
    if (ids.empty())
        return;
    // An empty point means there is nowhere to move, and the present selection stays.
    const moLib::CMoPoint point = layer->MoveCurrentRecord(key, ids);
    if (point.IsEmpty())
        return;
    // The selection moves along, so the next key press starts from the new point.
    select->SelectByShape(mapLayer, point);
    layer->FlashPoint(point.GetX(), point.GetY());
    m_map.RefreshTrackingLayer();
    if (select->GetSelectMode() == CMoToolSelect::kPoint)
        layer->LocateByMessageID(point.GetX(), point.GetY());
}

// ---- position, synchronisation -------------------------------------------------------------

void CGeopane::UpdatePosInfo(moLib::CMoToolEx* tool)
{
    if (!tool)
        return;
    const moLib::CMoPoint point = tool->GetCurPoint();
    CString text;
    // The width of 9 is a minimum and six decimals are printed: 5.25 becomes "5.250000" with one
    // leading space, 116.5 becomes "116.500000" in full.
    text.Format("经度: %9f     纬度: %9f", point.GetX(), point.GetY());
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    // The parent may be a frame without these services; the cast then gives null and no text is
    // shown.
    auto* frame = dynamic_cast<MapFrameServices*>(GetParentFrame());
    if (frame && client.PtInRect(cursor))
        frame->UpdateStatusBar(0, text);
}

void CGeopane::SynotherViews(double x, double y)
{
    const moLib::CMoLayers& layers = m_map.GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != 0)
            continue;
        const CString name = moLib::CMoMapLayer(layers.Item(index)).GetName();
        // The three kinds of layer are tried in turn, and the first object found locates the
        // point. The layer that was clicked is not left out.
        CMapLayerBase* layer = m_mapMgr.IsDataLayer(name) ? m_mapMgr.GetLayer(name) : nullptr;
        if (!layer)
            layer = m_mapMgr.GetCoverageLayer(name);
        if (!layer)
            layer = m_mapMgr.GetAutoCoverLayer(name);
        if (layer)
            layer->LocateByMessageID(x, y);
    }
}

// ---- layer offset by mouse -----------------------------------------------------------------

void CGeopane::OffsetLayerByTool(CString layer)
{
    if (!m_mapMgr.IsDataLayer(layer) && !m_mapMgr.IsCoverageLayer(layer))
        return;
    float x = 0.0F;
    float y = 0.0F;
    if (!m_mapMgr.GetLayerAnchorPoint(layer, x, y))
        return;
    // The anchor becomes both the map's centre and the start of the offset, which then waits for a
    // mouse press.
    m_map.CenterAt(x, y);
    BeginOffset(layer, x, y);
}

void CGeopane::BeginOffset(CString layer, double x, double y)
{
    // This flag alone tells the mouse handlers that an offset is in progress; EndOffset resets it
    // together with the values below.
    m_nOffsetLayer = 1;
    m_strOffsetLayer = layer;
    m_dOffsetStartX = x;
    m_dOffsetStartY = y;
}

void CGeopane::ShowOffsetLine(double x, double y)
{
    m_dOffsetCurX = x;
    m_dOffsetCurY = y;
    // The line of the previous move goes first, so only one is shown at a time.
    m_mapMgr.RemoveTrackingEvent(kOffsetLineTag);
    const moLib::CMoLine line = CreateLine(m_dOffsetStartX, m_dOffsetStartY, x, y);
    if (line.IsEmpty())
        return;
    moLib::CMoTrackingLayer& tracking = m_map.GetTrackingLayer();
    // The new symbol goes at the end: with three present it gets index 3 and the count becomes 4,
    // so earlier events keep their symbols.
    const short index = tracking.GetSymbolCount();
    tracking.SetSymbolCount(static_cast<short>(index + 1));
    moLib::CMoSymbol symbol = tracking.GetSymbol(index);
    symbol.SetColor(kOffsetLineColour);
    symbol.SetSymbolType(kLineSymbol);
    symbol.SetStyle(0);
    symbol.SetSize(kOffsetLineSize);
    tracking.AddEvent(line, index).SetTag(kOffsetLineTag);
}

void CGeopane::ApplyOffset(const moLib::CMoPoint& point)
{
    if (point.IsEmpty())
        return;
    CMapLayerBase* layer = m_mapMgr.IsDataLayer(m_strOffsetLayer) ? m_mapMgr.GetLayer(m_strOffsetLayer)
                                                                  : m_mapMgr.GetCoverageLayer(m_strOffsetLayer);
    if (!layer)
        return;
    double offsetX = 0.0;
    double offsetY = 0.0;
    layer->GetOffset(offsetX, offsetY);
    // Layer offsets are kept in metres but the mouse moves in degrees. The old offset is turned
    // into degrees, the move is added, and the sum is turned back. From 116.300 to 116.302, dx is
    // 0.002 degrees on top of the old offset, so repeated moves add up.
    const double dx = point.GetX() - m_dOffsetStartX;
    const double dy = point.GetY() - m_dOffsetStartY;
    m_mapMgr.SetLayerOffset(m_strOffsetLayer, LonToMeter(MeterToLon(offsetX) + dx),
                            LatToMeter(MeterToLat(offsetY) + dy));
}

void CGeopane::EndOffset()
{
    m_dOffsetStartX = m_dOffsetStartY = m_dOffsetCurX = m_dOffsetCurY = 0.0;
    m_nOffsetLayer = 0;
    m_strOffsetLayer.Empty();
    m_mapMgr.RemoveTrackingEvent(kOffsetLineTag);
    // Repaints so that the removed line also leaves the screen.
    m_map.RefreshTrackingLayer();
}

BOOL CGeopane::CancelOffset()
{
    // FALSE tells the caller that no offset was in progress and nothing changed.
    if (!m_nOffsetLayer)
        return FALSE;
    EndOffset();
    return TRUE;
}

// ---- overlays ------------------------------------------------------------------------------

void CGeopane::OnAfterTrackingLayerDraw(CDC* pDC)
{
    // These three need a device context and are skipped without one; the remaining overlays are
    // still called, and DrawSelect and DrawAutoCover then receive null.
    if (pDC) {
        DrawGrid(pDC);
        DrawScale(pDC);
        DrawBgnEndMark(pDC);
    }
    DrawDistanceLine();
    DrawStarDistance();
    DrawAntennaJudgeLine();
    DrawMileage();
    DrawDegreeDistance();
    DrawSelect(pDC);
    DrawIECover();
    DrawEventCover();
    DrawCellCover();
    DrawCellAnalyCover();
    DrawAutoCover(pDC);
    MoveZoneLayerToTop();
    // The map's own step comes last, after the view's overlays, and gets a null handle when there
    // is no device context.
    m_map.AfterTrackingLayerDraw(pDC ? pDC->GetSafeHdc() : nullptr);
}
