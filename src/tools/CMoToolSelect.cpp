/*
 * Turns a press into selections per layer: Reset drops the old ones, the mode yields a shape in
 * m_lastShape, and SelectInLayers searches the selectable, visible layers of type 0 with it. The
 * mode picks both the shape and the kind of search, so a new mode needs a case in both switches.
 * Hits end up in m_selections through SetSelection, keyed by layer name, where GetSelection and
 * GetSelectedLayerName look them up.
 */
#include "tools/CMoToolSelect.h"

#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/MapLayerFunctions.h"
#include "molib/control/IMapEvents.h"
#include "molib/data/table/ShapeSearch.h"
#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"

namespace {
constexpr COLORREF kHighlightColour = 255;
constexpr long kFillSymbol = 2;
constexpr float kPointTolerancePixels = 3.0F;
constexpr long kPolygonShapeType = 23;

// Null without a project or without a setting for the name; both layer tests then say no, so a
// click does not search such a layer.
const CMapLayerSetting* SettingOf(const CString& layerName)
{
    return g_project ? g_project->GetMapLayerSettingByName(layerName) : nullptr;
}
}  // namespace

CMoToolSelect::CMoToolSelect()
{
    if (m_symbol.CreateDispatch("MapObjects2.Symbol")) {
        m_symbol.SetColor(kHighlightColour);
        m_symbol.SetSymbolType(kFillSymbol);
        m_symbol.SetStyle(0);
    }
}

CString CMoToolSelect::GetToolName()
{
    return ToolName();
}

void CMoToolSelect::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button != moLib::MouseButton::Left || m_pMap == nullptr)
        return;
    // Comes before the tracking, so an abandoned drag also leaves nothing selected, and
    // m_lastShape starts out empty for the test after the switch.
    Reset();
    switch (m_nSelectMode) {
    case kPoint: m_lastShape = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y)); break;
    case kCircle:
        if (moLib::CMoEllipse circle = m_pMap->TrackCircle(); !circle.IsEmpty() && circle.GetWidth() > 0.0)
            m_lastShape = circle;
        break;
    case kRectangle:
        if (moLib::CMoRectangle rect = m_pMap->TrackRectangle(); !rect.IsEmpty() && rect.GetWidth() > 0.0)
            m_lastShape = rect;
        break;
    case kPolygon:
        if (moLib::CMoPolygon polygon = m_pMap->TrackPolygon(); !polygon.IsEmpty() && polygon.GetArea() > 0.0)
            m_lastShape = polygon;
        break;
    default: break;
    }
    if (!m_lastShape.IsEmpty())
        SelectInLayers(m_lastShape);
}

void CMoToolSelect::SelectInLayers(const moLib::CMoShape& shape)
{
    // The layers' stored drawing order is left alone: the cell queries read it.
    moLib::CMoLayers& layers = m_pMap->GetLayers();
    // The index order counts in point mode, where a hit in layer 0 keeps the later layers from
    // being searched; the other modes can select in several layers at once.
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != 0)
            continue;
        moLib::CMoMapLayer layer(layers.Item(index));
        const CString name = layer.GetName();
        if (IsLayerSelectable(name) && IsLayerVisible(name))
            SelectInLayer(layer, shape);
    }
}

void CMoToolSelect::SelectInLayer(moLib::CMoMapLayer& layer, const moLib::CMoShape& shape)
{
    moLib::CMoRecordset records;
    switch (m_nSelectMode) {
    case kPoint:
        // The first layer from the top that has a hit wins.
        if (m_selections.empty())
            records = PointHit(layer, shape);
        break;
    // The extent's width is the circle's diameter and the search takes a radius: a width of 500
    // searches within 250 of the centre.
    case kCircle: records = layer.SearchByDistance(shape.GetCenter(), shape.GetExtent().GetWidth() / 2.0, ""); break;
    case kRectangle:
    case kPolygon: records = layer.SearchShape(shape, moLib::moWithinOrCrossing, ""); break;
    default: break;
    }
    SetSelection(layer.GetName(), records);
}

// Searches twice: first for what lies under the click, then for the shape of the last hit, so that
// only that feature and others with the identical shape are returned. With hits 4, 9 and 12 the
// shape of 12 decides.
moLib::CMoRecordset CMoToolSelect::PointHit(moLib::CMoMapLayer& layer, const moLib::CMoShape& point) const
{
    // A polygon is hit only from inside it; other shape types get a margin of 3 pixels, converted
    // to map units.
    moLib::CMoRecordset hits = layer.GetShapeType() == kPolygonShapeType
                                   ? layer.SearchShape(point, moLib::moContainedBy, "")
                                   : layer.SearchByDistance(point, m_pMap->ToMapDistance(kPointTolerancePixels), "");
    if (hits.IsEmpty())
        return hits;
    hits.MoveFirst();
    if (hits.GetEOF())
        return hits;
    hits.MoveLast();
    const moLib::CMoShape last = hits.GetFields().Item("Shape").GetShape();
    return last.IsEmpty() ? moLib::CMoRecordset() : layer.SearchShape(last, moLib::moIdentical, "");
}

moLib::CMoRecordset CMoToolSelect::SelectByShape(moLib::CMoMapLayer& layer, const moLib::CMoShape& shape)
{
    if (m_nSelectMode != kPoint)
        return {};
    // Clears the selections of the other layers too, and has to precede the assignment, since it
    // also empties m_lastShape.
    Reset();
    m_lastShape = shape;
    moLib::CMoRecordset records = layer.SearchShape(shape, moLib::moIdentical, "");
    SetSelection(layer.GetName(), records);
    return records;
}

void CMoToolSelect::Reset()
{
    CMoToolEx::Reset();
    m_selections.clear();
    m_lastShape = moLib::CMoShape();
}

moLib::CMoRecordset CMoToolSelect::GetSelection(const CString& layerName, int* mode) const
{
    const auto selection = m_selections.find(layerName);
    if (selection == m_selections.end())
        return {};
    if (mode)
        *mode = m_nSelectMode;
    return selection->second;
}

int CMoToolSelect::SetSelection(const CString& layerName, const moLib::CMoRecordset& records)
{
    // An entry already stored stays in place; ClearSelection is the way to remove a single one.
    if (records.IsEmpty() || records.GetEOF())
        return 0;
    m_selections[layerName] = records;
    return 1;
}

void CMoToolSelect::ClearSelection(const CString& layerName)
{
    m_selections.erase(layerName);
}

CString CMoToolSelect::GetSelectedLayerName() const
{
    if (m_selections.empty() || m_pMap == nullptr)
        return CString();
    const moLib::CMoLayers& layers = m_pMap->GetLayers();
    // The signed index ends the loop at -1; a map without layers starts there and skips it.
    for (short index = static_cast<short>(layers.GetCount() - 1); index >= 0; --index) {
        if (GetLayerType(layers, index) != 0)
            continue;
        const CString name = moLib::CMoMapLayer(layers.Item(index)).GetName();
        if (m_selections.count(name))
            return name;
    }
    return CString();
}

BOOL CMoToolSelect::IsLayerSelectable(const CString& layerName)
{
    const CMapLayerSetting* setting = SettingOf(layerName);
    return setting && setting->GetLayerSelected();
}

BOOL CMoToolSelect::IsLayerVisible(const CString& layerName)
{
    const CMapLayerSetting* setting = SettingOf(layerName);
    return setting && setting->GetLayerVisibility();
}

CString CMoToolSelect::ToolName()
{
    static const CString sToolName(LayerSelections::kToolName);
    return sToolName;
}

moLib::CMoToolEx* CMoToolSelect::CreateTool()
{
    return new CMoToolSelect;
}
