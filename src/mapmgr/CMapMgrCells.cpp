// The layer manager's cell lookups over the cell layers (the cell variants are not searched). A
// cell layer counts as visible, and is ordered, by its stored setting, not by the control.
#include "mapmgr/CMapMgr.h"

#include "basekit/project/CProject.h"
#include "cells/CCellLayer.h"

#include <limits>

namespace {

// The stored index of a layer; the caller knows it has a setting.
int StoredIndex(const CCellLayer* layer)
{
    return g_project->GetMapLayerSettingByName(layer->GetLayerName())->GetLayerIndex();
}

bool IsVisible(const CCellLayer* layer)
{
    return CMapMgr::IsLayerVisibleInSetting(layer->GetLayerName()) != FALSE;
}

// Of the visible layers that pass the test, the one with the smallest stored index, the first
// in the list among equal ones; NULL when none.
template <class Test>
CCellLayer* TopmostVisible(const std::vector<CCellLayer*>& layers, Test passes)
{
    CCellLayer* top = nullptr;
    int topIndex = std::numeric_limits<int>::max();
    for (CCellLayer* layer : layers) {
        if (passes(layer) && IsVisible(layer) && StoredIndex(layer) < topIndex) {
            top = layer;
            topIndex = StoredIndex(layer);
        }
    }
    return top;
}

}  // namespace

std::vector<CCellLayer*> CMapMgr::CellLayers() const
{
    std::vector<CCellLayer*> layers;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::Cell)) {
        if (auto* cellLayer = dynamic_cast<CCellLayer*>(layer.get()))
            layers.push_back(cellLayer);
    }
    return layers;
}

BOOL CMapMgr::IsCellLayerVisible(int protocol)
{
    const char* suffix = protocol == TDSCDMA ? "Cell" : protocol == GSM ? "Cell_GSM" : nullptr;
    if (!suffix)
        return FALSE;
    const int length = static_cast<int>(CString(suffix).GetLength());
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::Cell)) {
        if (name.Right(length) == suffix)
            return IsLayerVisibleInSetting(name);
    }
    return FALSE;
}

BOOL CMapMgr::HasCellLayer(int protocol)
{
    if (protocol == DOUBLEPROTOCOL)
        return RegistryOf(LayerRegistryEnum::Cell).empty() ? FALSE : TRUE;
    return GetCellLayerByProtocol(protocol) ? TRUE : FALSE;
}

CCellLayer* CMapMgr::GetCellLayerByProtocol(int protocol)
{
    for (CCellLayer* layer : CellLayers()) {
        if (layer->GetProtocolType() == protocol)
            return layer;
    }
    return nullptr;
}

CCellLayer* CMapMgr::GetTopCellLayer()
{
    return TopmostVisible(CellLayers(), [](CCellLayer*) { return true; });
}

CCellLayer* CMapMgr::FindCellLayer(int ci, int lac)
{
    return TopmostVisible(CellLayers(), [&](CCellLayer* layer) { return !layer->GetCellShape(ci, lac).IsEmpty(); });
}

moLib::CMoPoint CMapMgr::FindCellShape(int lac, int ci)
{
    for (CCellLayer* layer : CellLayers()) {
        if (!IsVisible(layer))
            continue;
        if (moLib::CMoPoint point = layer->GetCellShape(ci, lac); !point.IsEmpty())
            return point;
    }
    return {};
}

int CMapMgr::GetCellProtocolType(int lac, int ci)
{
    for (CCellLayer* layer : CellLayers()) {
        if (IsVisible(layer) && !layer->GetCellShape(ci, lac).IsEmpty())
            return layer->GetProtocolType();
    }
    return 0;
}

moLib::CMoShape CMapMgr::GetTopCellSector(int ci, int lac)
{
    CCellLayer* top = GetTopCellLayer();
    return top ? top->FindCellShape(ci, lac) : moLib::CMoShape();
}

std::optional<int> CMapMgr::GetCellLayerRadius(const CString& name) const
{
    auto* cells = dynamic_cast<CCellLayer*>(GetLayer(name));
    return cells ? std::optional<int>(cells->GetBSRadius()) : std::nullopt;
}

BOOL CMapMgr::SetCellLayerRadius(const CString& name, int radius)
{
    auto* cells = dynamic_cast<CCellLayer*>(GetLayer(name));
    return cells && cells->SetBSRadius(radius);
}
