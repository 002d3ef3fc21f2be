/*
 * Measures along the samples of one layer, from click to click. A left press is resolved to a
 * layer name and a message id; the first press only stores them, and a later one on the same layer
 * has Measure walk the layer's FeatureIndex between the stored id and the new one. The stored id,
 * the layer name and the await-first flag carry the state between presses, and Reset puts them
 * back together. Total and line are rebuilt at each measurement, so they describe the latest leg
 * and not the sum of all legs.
 */
#include "tools/CMoToolMeasureMileage.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "layers/MessageIdField.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/MapLayerFunctions.h"
#include "mapmgr/CMapMgr.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoints.h"
#include "tools/MeasureSymbols.h"

#include <algorithm>

namespace {
constexpr COLORREF kMileageColour = 255;
constexpr short kEndPointSize = 4;
constexpr double kToleranceShare = 0.0125;

void ClearParts(const moLib::CMoLine& line)
{
    // The local handle refers to the line's own parts, so removing through it empties the line
    // although line is const.
    moLib::CMoParts parts = line.GetParts();
    while (parts.GetCount() > 0)
        parts.Remove(0);
}

moLib::CMoPoint PointOf(const FeatureIndex::Entry& entry)
{
    return moLib::CMoPoint::Make(entry.x, entry.y);
}
}  // namespace

CMoToolMeasureMileage::CMoToolMeasureMileage()
{
    // Made once and then kept: Reset and Measure empty and refill this object's parts in place.
    if (!m_line.CreateDispatch("MapObjects2.Line"))
        FailMeasureObject("创建Line失败！");
    m_lineSymbol = MakeMeasureLineSymbol(kMileageColour);
    m_pointSymbol = MakeMeasurePointSymbol(kMileageColour);
    m_pointSymbol.SetSize(kEndPointSize);
    m_textSymbol = MakeMeasureTextSymbol("创建Symbol!");
}

CString CMoToolMeasureMileage::GetToolName()
{
    return ToolName();
}

void CMoToolMeasureMileage::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

CString CMoToolMeasureMileage::FindSampleAtPoint(const moLib::CMoPoint& point, int& key) const
{
    if (m_pMap == nullptr || m_pMapMgr == nullptr || !g_project || point.IsEmpty())
        return CString();
    const moLib::CMoRectangle extent = m_pMap->GetExtent();
    if (extent.IsEmpty())
        return CString();
    // The search radius follows the zoom: an extent 8000 map units wide gives 8000 * 0.0125 = 100
    // units.
    const double tolerance = extent.GetWidth() * kToleranceShare;
    moLib::CMoLayers& layers = m_pMap->GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != 0)
            continue;
        moLib::CMoMapLayer layer(layers.Item(index));
        const CString name = layer.GetName();
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        if (!setting || !m_pMapMgr->IsIELayer(name) || !setting->GetLayerSelected() || !setting->GetLayerVisibility())
            continue;
        moLib::CMoRecordset records = layer.SearchByDistance(point, tolerance, "");
        if (records.IsEmpty())
            continue;
        records.MoveFirst();
        if (records.GetEOF())
            continue;
        // Without an id, key keeps the caller's value while the name is still returned, so
        // OnMouseDownInMap presets kNoKey and tests both.
        if (const std::optional<long> id = MessageIdOf(records.GetFields().Item(kMessageIdField)))
            key = static_cast<int>(*id);
        return name;
    }
    return CString();
}

void CMoToolMeasureMileage::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button == moLib::MouseButton::Right) {
        Reset();
        return;
    }
    if (button != moLib::MouseButton::Left || m_pMap == nullptr || m_pMapMgr == nullptr)
        return;
    int key = kNoKey;
    const CString name = FindSampleAtPoint(m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y)), key);
    if (name.IsEmpty() || key == kNoKey)
        return;
    // Reset sets m_bAwaitFirst again, so this same press goes on below as the first click on the
    // new layer.
    if (!m_bAwaitFirst && name != m_strLayerName)
        Reset();
    CMapLayerBase* layer = m_pMapMgr->FindLayer(name);
    if (layer == nullptr)
        return;
    FeatureIndex& index = layer->GetFeatureIndex();
    const std::optional<std::size_t> place = index.Find(key);
    if (m_bAwaitFirst) {
        m_bAwaitFirst = false;
        m_strLayerName = name;
        if (place)
            m_startPoint = PointOf(index.At(*place));
        m_nLastKey = key;
        return;
    }
    if (place) {
        // The ends move along with the clicks: after A and B they are A and B, after C they are B
        // and C.
        if (!m_endPoint.IsEmpty())
            m_startPoint = m_endPoint;
        m_endPoint = PointOf(index.At(*place));
    }
    Measure(key);
}

void CMoToolMeasureMileage::Measure(int key)
{
    moLib::CMoPoints route = moLib::CMoPoints::Make();
    if (route.IsEmpty())
        FailMeasureObject("创建Points失败！");
    m_dTotal = 0.0;
    CMapLayerBase* layer = m_pMapMgr->FindLayer(m_strLayerName);
    // Ordering the ids lets the user click backwards: from 120 to 100 the walk still runs from 100
    // to 120. It relies on index positions rising with the id.
    const int lo = std::min(m_nLastKey, key);
    const int hi = std::max(m_nLastKey, key);
    if (layer && lo != hi) {
        FeatureIndex& index = layer->GetFeatureIndex();
        const std::optional<std::size_t> first = index.Find(lo);
        const std::optional<std::size_t> last = index.Find(hi);
        if (first && last) {
            for (std::size_t at = *first; at <= *last; ++at) {
                const FeatureIndex::Entry& entry = index.At(at);
                // The first entry has no predecessor in the route: positions 5 to 8 give four
                // points but three distances.
                if (at > *first) {
                    const FeatureIndex::Entry& previous = index.At(at - 1);
                    m_dTotal += CalDistance(previous.x, previous.y, entry.x, entry.y);
                }
                route.Add(PointOf(entry));
            }
        }
    }
    // Also reached when the ids are equal or one is not in the index; the old route then goes and
    // the total stays 0.
    ClearParts(m_line);
    m_line.GetParts().Add(route);
    m_nLastKey = key;
}

void CMoToolMeasureMileage::Reset()
{
    CMoToolEx::Reset();
    m_bAwaitFirst = true;
    ClearParts(m_line);
    m_startPoint = moLib::CMoPoint();
    m_endPoint = moLib::CMoPoint();
    m_nLastKey = kNoKey;
    m_strLayerName.Empty();
    m_dTotal = 0.0;
}

CString CMoToolMeasureMileage::ToolName()
{
    static const CString sToolName("ToolMeasureMileage");
    return sToolName;
}

moLib::CMoToolEx* CMoToolMeasureMileage::CreateTool()
{
    return new CMoToolMeasureMileage;
}
