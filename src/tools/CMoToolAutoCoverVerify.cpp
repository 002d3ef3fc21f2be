/*
 * Handles the clicks of a map tool that inspects cells and coverage problem points. A left click
 * searches the visible cell and problem layers in order and keeps the shape of the first layer
 * with a hit as the selection. A cell then has its configuration shown in the information window,
 * with rows that ShowCellConfig takes from the problem layers; a problem point is highlighted and
 * its record selected in the host. The drawing methods work from the stored shape, which Reset and
 * OnDeactivate clear.
 */
#include "tools/CMoToolAutoCoverVerify.h"

#include "afx/frames/CFrameWnd.h"
#include "afx/resources/CResourceHandle.h"
#include "autocover/CAutoCoverLayer.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "cells/CellRecordFields.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/MapLayerFunctions.h"
#include "mapmgr/CMapMgr.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "molib/data/table/ShapeSearch.h"
#include "tools/DragZoom.h"

namespace {

constexpr int kCellLayerType = 3;
// The pick tolerance around a problem point, in pixels.
constexpr float kPickPixels = 3.0F;
// The window's modes: nothing shown, the cell's configuration.
constexpr int kNoMode = 0;
// Must match the number of the cell configuration layout in CAutoCoverInfoDlg, since it is passed
// to SetMode.
constexpr int kCellConfigMode = 1;

// A new symbol of the given kind; empty when it cannot be made.
moLib::CMoSymbol MakeSymbol(COLORREF colour, long type, short size, short style)
{
    moLib::CMoSymbol symbol;
    if (!symbol.CreateDispatch("MapObjects2.Symbol"))
        return symbol;
    symbol.SetColor(colour);
    symbol.SetSymbolType(type);
    symbol.SetSize(size);
    symbol.SetStyle(style);
    return symbol;
}

// Relies on the problem layer types being consecutive in MapLayerTypeEnum; a new type has to lie
// between these two to be recognised.
bool IsProblemLayerType(int type)
{
    return type >= MapLayerAutoWeakCover && type <= MapLayerAutoIndoorLeakage;
}

// The setting of the control's layer at index when it is a visible map layer with one.
const CMapLayerSetting* VisibleSetting(moLib::CMoLayers& layers, short index, moLib::CMoMapLayer& layer)
{
    // The type is checked before the item is wrapped, because the control's list can also hold
    // image layers.
    if (GetLayerType(layers, index) != moLib::moMapLayer)
        return nullptr;
    layer = moLib::CMoMapLayer(layers.Item(index));
    const CMapLayerSetting* setting = g_project ? g_project->GetMapLayerSettingByName(layer.GetName()) : nullptr;
    return setting && setting->GetLayerVisibility() ? setting : nullptr;
}

}  // namespace

CMoToolAutoCoverVerify::CMoToolAutoCoverVerify()
    : m_pointSymbol(MakeSymbol(0, moLib::moPointSymbol, 2, moLib::moCircleMarker)),
      m_lineSymbol(MakeSymbol(0, moLib::moLineSymbol, 2, moLib::moSolidLine)),
      m_fillSymbol(MakeSymbol(0xFFFFFF, moLib::moFillSymbol, 2, moLib::moTransparentFill))
{
    if (m_fillSymbol)
        m_fillSymbol.SetOutlineColor(0);
}

CMoToolAutoCoverVerify::~CMoToolAutoCoverVerify()
{
    // The handle is tested because the window may already be gone, for example together with its
    // parent frame.
    if (m_pInfoDlg && m_pInfoDlg->GetSafeHwnd())
        m_pInfoDlg->DestroyWindow();
}

CString CMoToolAutoCoverVerify::GetToolName()
{
    return ToolName();
}

void CMoToolAutoCoverVerify::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

bool CMoToolAutoCoverVerify::Navigate(short button, short shift, long x, long y)
{
    return m_pMap && ZoomByDrag(*m_pMap, button, shift, x, y);
}

void CMoToolAutoCoverVerify::OnMouseDownInMap(short button, short shift, long x, long y)
{
    // A press that Navigate takes as a zoom must not also pick a shape.
    if (!m_pMap || !m_pMapMgr || Navigate(button, shift, x, y))
        return;
    if (button != moLib::MouseButton::Left) {
        m_selectedShape = moLib::CMoShape();
        return;
    }
    const moLib::CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    // Converted at each click, because the map distance of a pixel depends on the current zoom.
    const double tolerance = m_pMap->ToMapDistance(kPickPixels);
    moLib::CMoLayers& layers = m_pMap->GetLayers();
    moLib::CMoRecordset found;
    const CMapLayerSetting* hitSetting = nullptr;
    for (short index = 0; index < layers.GetCount() && !hitSetting; ++index) {
        moLib::CMoMapLayer layer;
        const CMapLayerSetting* setting = VisibleSetting(layers, index, layer);
        const int type = setting ? setting->GetLayerType() : -1;
        // Type -1 stands for a layer without a visible setting. It must lie outside the problem
        // layer range, since setting is used unchecked after a hit.
        if (type != kCellLayerType && !IsProblemLayerType(type))
            continue;
        // A cell is an area and is hit when the point lies inside it; a problem point has no area,
        // so it is searched for within the tolerance.
        moLib::CMoRecordset records = type == kCellLayerType ? layer.SearchShape(point, moLib::moContainedBy, "")
                                                             : layer.SearchByDistance(point, tolerance, "");
        if (!records.IsEmpty() && !records.GetEOF()) {
            found = records;
            hitSetting = setting;
        }
        else if (auto* problems = dynamic_cast<CAutoCoverLayer*>(m_pMapMgr->GetAutoCoverLayer(layer.GetName()))) {
            // Nothing was hit in this problem layer, so the unset position takes its older
            // highlight away.
            problems->SetHighlight(-255.0, -255.0);
        }
    }
    // The old selection goes even when nothing was hit, so a click on an empty spot deselects.
    m_selectedShape = moLib::CMoShape();
    if (!hitSetting) {
        m_pMap->RefreshTrackingLayer();
        return;
    }
    // When the search found several shapes, the last record is the one taken.
    found.MoveLast();
    const moLib::CMoFields fields = found.GetFields();
    m_selectedShape = fields.Item("Shape").GetShape();
    int mode = kNoMode;
    std::map<CString, CString> rows;
    if (hitSetting->GetLayerType() == kCellLayerType) {
        // Without a CI the rows stay empty but the mode is still set, so the window shows blank
        // values and not those of the previous cell.
        if (const int ci = CellFieldInt(fields.Item(CellFieldName("CI"))); ci != -255)
            ShowCellConfig(ci, rows);
        mode = kCellConfigMode;
    }
    else if (auto* problems =
                 dynamic_cast<CAutoCoverLayer*>(m_pMapMgr->GetAutoCoverLayer(hitSetting->GetLayerName()))) {
        const moLib::CMoPoint hit = m_selectedShape.AsPoint();
        if (!hit.IsEmpty())
            problems->SetHighlight(hit.GetX(), hit.GetY());
        // An unset field reads as -255, so the test for a negative number keeps it from selecting
        // a record.
        if (const int messageId = CellFieldInt(fields.Item(g_project->GetMapNameByIEName("MessageID"))); messageId >= 0)
            problems->SelectRecordInHost(messageId);
    }
    // SetMode has to come before SetValues, which fills only the rows that the mode made. For a
    // problem point the mode stays kNoMode, and the window is neither refilled nor shown.
    if (CAutoCoverInfoDlg* window = InfoDlg(); window && mode != kNoMode) {
        window->SetMode(mode);
        window->SetValues(rows);
        window->ShowWindow(SW_SHOWNA);
    }
    m_pMap->RefreshTrackingLayer();
}

void CMoToolAutoCoverVerify::ShowCellConfig(int ci, std::map<CString, CString>& rows)
{
    if (!m_pMap || !m_pMapMgr)
        return;
    moLib::CMoLayers& layers = m_pMap->GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        moLib::CMoMapLayer layer;
        const CMapLayerSetting* setting = VisibleSetting(layers, index, layer);
        if (!setting || !IsProblemLayerType(setting->GetLayerType()))
            continue;
        auto* problems = dynamic_cast<CAutoCoverLayer*>(m_pMapMgr->GetAutoCoverLayer(layer.GetName()));
        // The first visible problem layer that reports parameters for the cell settles the rows;
        // the layers after it are not asked.
        if (problems && problems->GetReselectionParams(ci, rows))
            return;
    }
}

CAutoCoverInfoDlg* CMoToolAutoCoverVerify::InfoDlg()
{
    CResourceHandle resourceHandle;
    // The window can be destroyed while its object remains. The object is then dropped, so that
    // the code below makes a new one.
    if (m_pInfoDlg && !m_pInfoDlg->GetSafeHwnd())
        m_pInfoDlg.reset();
    if (!m_pInfoDlg) {
        auto window = std::make_unique<CAutoCoverInfoDlg>(nullptr);
        CWnd* parent = m_pMap ? m_pMap->GetParentFrame() : nullptr;
        if (!window->Create(CAutoCoverInfoDlg::IDD, parent))
            return nullptr;
        // Stored only after Create has succeeded, so a failure leaves the member null and the next
        // call tries again.
        m_pInfoDlg = std::move(window);
    }
    return m_pInfoDlg.get();
}

moLib::CMoSymbol CMoToolAutoCoverVerify::GetSelectionSymbol() const
{
    if (m_selectedShape.IsEmpty())
        return {};
    switch (m_selectedShape.GetShapeType()) {
    case moLib::moShapeTypePoint: return m_pointSymbol;
    case moLib::moShapeTypeLine: return m_lineSymbol;
    case moLib::moShapeTypePolygon: return m_fillSymbol;
    default: return {};
    }
}

void CMoToolAutoCoverVerify::DrawSelection(CDC*)
{
    if (!m_pMap || m_selectedShape.IsEmpty())
        return;
    const short type = m_selectedShape.GetShapeType();
    // A selected point is not drawn here; OnMouseDownInMap marks it through the highlight of its
    // layer.
    if (type != moLib::moShapeTypeLine && type != moLib::moShapeTypePolygon)
        return;
    const moLib::CMoRectangle extent = m_selectedShape.GetExtent();
    // The map moves only when the selection lies wholly outside the view. Once centred the two
    // extents overlap, so drawing again does not move it.
    if (!extent.Intersects(m_pMap->GetExtent())) {
        const moLib::CMoPoint centre = extent.GetCenter();
        m_pMap->CenterAt(centre.GetX(), centre.GetY());
    }
    if (!m_fillSymbol.IsEmpty())
        m_pMap->DrawShape(m_selectedShape, m_fillSymbol.GetDispatch());
}

void CMoToolAutoCoverVerify::Reset()
{
    CMoToolEx::Reset();
    m_selectedShape = moLib::CMoShape();
}

void CMoToolAutoCoverVerify::OnDeactivate()
{
    // Hidden and not destroyed, so InfoDlg can hand out the same window when the tool is used
    // again.
    if (m_pInfoDlg && m_pInfoDlg->GetSafeHwnd())
        m_pInfoDlg->ShowWindow(SW_HIDE);
    m_selectedShape = moLib::CMoShape();
    if (!m_pMap || !m_pMapMgr)
        return;
    moLib::CMoLayers& layers = m_pMap->GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != moLib::moMapLayer)
            continue;
        const moLib::CMoMapLayer layer(layers.Item(index));
        // Unlike VisibleSetting, this lookup accepts hidden layers too, so a problem layer that
        // was hidden after a click also loses its highlight.
        const CMapLayerSetting* setting = g_project ? g_project->GetMapLayerSettingByName(layer.GetName()) : nullptr;
        if (!setting || !IsProblemLayerType(setting->GetLayerType()))
            continue;
        if (auto* problems = dynamic_cast<CAutoCoverLayer*>(m_pMapMgr->GetAutoCoverLayer(layer.GetName())))
            problems->SetHighlight(-255.0, -255.0);
    }
}

CString CMoToolAutoCoverVerify::ToolName()
{
    static const CString sToolName("ToolAutoCoverVerify");
    return sToolName;
}

moLib::CMoToolEx* CMoToolAutoCoverVerify::CreateTool()
{
    // Ownership of the new tool passes to the caller.
    return new CMoToolAutoCoverVerify;
}
