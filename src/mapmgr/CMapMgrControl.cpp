// The layer manager on the map control's side: names, positions and visibility of the control's
// layers, the first and last features of a layer and the tracking layer's events.
#include "mapmgr/CMapMgr.h"

#include "afx/core/UiThread.h"
#include "afx/frames/CFrameWnd.h"
#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/MapLayerFunctions.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/ShapeType.h"

namespace {

// The name of a vector or image layer object; empty for anything else.
CString LayerName(LPDISPATCH layer)
{
    if (moLib::CMoMapLayer mapLayer(layer); !mapLayer.IsEmpty())
        return mapLayer.GetName();
    if (moLib::CMoImageLayer imageLayer(layer); !imageLayer.IsEmpty())
        return imageLayer.GetName();
    return CString();
}

// The first layer of the kind and name in index order; empty when none.
template <class Layer>
Layer FindLayerOfKind(const moLib::CMoLayers& layers, short kind, const CString& name)
{
    for (short index = 0; index < layers.GetCount(); ++index) {
        // The kind is tested before the name, so an image and a vector layer may share a name:
        // with an image A at index 0 and a vector A at index 1, a vector search returns index 1.
        if (GetLayerType(layers, index) != kind)
            continue;
        Layer layer(layers.Item(index));
        if (layer.GetName() == name)
            return layer;
    }
    return {};
}

}  // namespace

BOOL CMapMgr::IsLayerInMap(CString name)
{
    return ViewAccess::GetMapPtr(m_pOwner)->GetLayers().Item(name.GetString()) != nullptr;
}

std::vector<CString> CMapMgr::GetMapLayerNames()
{
    const moLib::CMoLayers& layers = ViewAccess::GetMapPtr(m_pOwner)->GetLayers();
    std::vector<CString> names;
    // An object with no name to give still adds an empty string, so a name's place in the list
    // stays its layer's index in the control.
    for (short index = 0; index < layers.GetCount(); ++index)
        names.push_back(LayerName(layers.Item(index)));
    return names;
}

int CMapMgr::GetMapLayerCount()
{
    return ViewAccess::GetMapPtr(m_pOwner)->GetLayers().GetCount();
}

CString CMapMgr::GetMapLayerName(int index)
{
    // The range test comes before the cast to short: with three layers, 65536 is turned away here,
    // while the cast alone would make it 0 and name the wrong layer.
    if (index < 0 || index >= GetMapLayerCount())
        return CString();
    return LayerName(ViewAccess::GetMapPtr(m_pOwner)->GetLayers().Item(static_cast<short>(index)));
}

int CMapMgr::GetMapLayerIndex(const CString& name)
{
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pOwner);
    return map->GetLayerIndex(map->GetLayers().Item(name.GetString()));
}

moLib::CMoMapLayer CMapMgr::GetMapLayer(CString name)
{
    return FindLayerOfKind<moLib::CMoMapLayer>(ViewAccess::GetMapPtr(m_pOwner)->GetLayers(), moLib::moMapLayer, name);
}

moLib::CMoImageLayer CMapMgr::GetImageLayer(const CString& name)
{
    return FindLayerOfKind<moLib::CMoImageLayer>(ViewAccess::GetMapPtr(m_pOwner)->GetLayers(), moLib::moImageLayer,
                                                 name);
}

// Answers for vector layers alone: an image of that name gives FALSE here, though IsLayerInMap,
// which asks by name whatever the kind, gives TRUE.
BOOL CMapMgr::IsMapLayerOnMap(const CString& name)
{
    return GetMapLayer(name).IsEmpty() ? FALSE : TRUE;
}

void CMapMgr::RemoveMapLayer(CString name)
{
    const int index = GetMapLayerIndex(name);
    if (index >= 0)
        ViewAccess::GetMapPtr(m_pOwner)->GetLayers().Remove(static_cast<short>(index));
}

void CMapMgr::SetLayerVisible(const CString& name, BOOL visible, BOOL refresh)
{
    // The legend's worker thread calls this too: the control and the settings belong to the
    // user-interface thread, which does the work once it gets to it, if the window is still there.
    if (!afx::IsUiThread()) {
        // The second call passes the thread test and takes the direct path. Name and flags are
        // captured as copies, since the caller's may be gone by then, and the weak reference lets
        // a manager destroyed meanwhile be skipped.
        afx::RunOnUiThread(
            [self = std::weak_ptr<CMapMgr*>(m_pSelf), name, visible, refresh] {
                if (const std::shared_ptr<CMapMgr*> manager = self.lock())
                    (*manager)->SetLayerVisible(name, visible, refresh);
            },
            false);
        return;
    }
    // An image is looked for only when no vector layer has the name, so of two layers sharing it
    // just the vector one changes.
    if (moLib::CMoMapLayer layer = GetMapLayer(name); !layer.IsEmpty())
        layer.SetVisible(visible);
    else if (moLib::CMoImageLayer image = GetImageLayer(name); !image.IsEmpty())
        image.SetVisible(visible);
    // The setting follows even when the map holds no such layer, so IsLayerVisibleInSetting gives
    // the new value.
    if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name))
        setting->SetLayerVisibility(visible);
    // Callers changing many layers pass FALSE and let the last call redraw, as HideOtherLayers
    // does.
    if (refresh)
        ViewAccess::GetMapPtr(m_pOwner)->Refresh();
    g_project->SetModifiedFlag(TRUE);
}

BOOL CMapMgr::IsLayerVisibleInSetting(const CString& name)
{
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    return setting && setting->GetLayerVisibility() ? TRUE : FALSE;
}

void CMapMgr::RemoveLegendGroup(const CString& name) const
{
    if (ViewAccess::AsWindow(m_pOwner)->GetSafeHwnd())
        ViewAccess::RemoveLegendLayer(m_pOwner, name);
}

CString CMapMgr::GetWindowTitle() const
{
    CString title;
    if (CFrameWnd* frame = ViewAccess::AsWindow(m_pOwner)->GetParentFrame())
        frame->GetWindowText(title);
    return title;
}

void CMapMgr::SetLegendCheck(const CString& name, BOOL check)
{
    if (ViewAccess::AsWindow(m_pOwner)->GetSafeHwnd())
        ViewAccess::SetLegendCheck(m_pOwner, name, check);
}

void CMapMgr::HideOtherLayers(const CString& name, BOOL show)
{
    using R = LayerRegistryEnum;
    // The others take the opposite of the named layer: show TRUE leaves it alone visible among
    // these registries, show FALSE hides it and brings the rest back. Cell layers are not in the
    // list below and keep their state.
    const BOOL others = show ? FALSE : TRUE;
    for (const R registry : {R::IE, R::Event, R::Coverage, R::CellCheck, R::NeighborAdvice, R::NeighborOptimize,
                             R::CoverZone, R::AutoCover}) {
        for (const auto& [layerName, layer] : RegistryOf(registry)) {
            if (layerName == name)
                continue;
            SetLayerVisible(layerName, others, FALSE);
            SetLegendCheck(layerName, others);
        }
    }
    SetLayerVisible(name, show, TRUE);
    SetLegendCheck(name, show);
}

BOOL CMapMgr::GetLayerAnchorPoint(const CString& name, float& x, float& y)
{
    return GetLayerFeaturePoint(name, false, x, y);
}

BOOL CMapMgr::GetLayerEndPoint(const CString& name, float& x, float& y)
{
    return GetLayerFeaturePoint(name, true, x, y);
}

// Gives the point itself, or a polygon's centroid, for the first or last record. x and y are
// written only on success, so a caller's values survive each FALSE.
BOOL CMapMgr::GetLayerFeaturePoint(const CString& name, bool last, float& x, float& y)
{
    if (!IsDataLayer(name) && !IsCoverageLayer(name))
        return FALSE;
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    const long shapeType = layer.IsEmpty() ? 0 : layer.GetShapeType();
    if (shapeType != moLib::moShapeTypePoint && shapeType != moLib::moShapeTypePolygon)
        return FALSE;
    moLib::CMoRecordset records = layer.GetRecords();
    records.MoveFirst();
    // An empty recordset is at its end right after MoveFirst; it must leave here, before MoveLast
    // and the field are tried.
    if (records.GetEOF())
        return FALSE;
    if (last)
        records.MoveLast();
    const moLib::CMoShape shape = records.GetFields().Item("Shape").GetShape();
    if (shape.IsEmpty())
        return FALSE;
    const moLib::CMoPoint point =
        shapeType == moLib::moShapeTypePoint ? shape.AsPoint() : shape.AsPolygon().GetCentroid();
    if (point.IsEmpty())
        return FALSE;
    // The narrowing to float costs digits: between 64 and 128 neighbouring floats lie about
    // 0.0000076 apart.
    x = static_cast<float>(point.GetX());
    y = static_cast<float>(point.GetY());
    return TRUE;
}

void CMapMgr::RemoveTrackingEvent(const CString& tag)
{
    moLib::CMoTrackingLayer& tracking = ViewAccess::GetMapPtr(m_pOwner)->GetTrackingLayer();
    // An unknown tag changes nothing, and one call removes one event, even if several carry the
    // tag.
    if (const moLib::CMoGeoEvent event = tracking.FindEvent(tag.GetString()); !event.IsEmpty())
        tracking.RemoveEvent(event.GetIndex());
}
