// The layer manager's services to the cell layers: the lines between the current stream's samples
// and a cell, and the line caches of every layer.
#include "mapmgr/CMapMgr.h"

#include "drivetest/CIELayer.h"
#include "layers/MapLayerTypeEnum.h"

namespace {

// The IE layer of the current stream; null when there is none.
CIELayer* StreamIELayer(CMapMgr& manager)
{
    return dynamic_cast<CIELayer*>(manager.GetRegistryLayer(LayerRegistryEnum::IE, manager.GetStreamIELayerName()));
}

}  // namespace

BOOL CMapMgr::GetStreamCellLines(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    CIELayer* layer = StreamIELayer(*this);
    if (layer)
        layer->GetServedPointLines(ci, lac, lines);
    return layer ? TRUE : FALSE;
}

BOOL CMapMgr::FindStreamCells(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    CIELayer* layer = StreamIELayer(*this);
    if (layer)
        layer->GetNeighbourPointLines(ci, lac, lines);
    return layer ? TRUE : FALSE;
}

void CMapMgr::RemoveAllLineCell()
{
    for (Registry& registry : m_registries) {
        for (auto& [name, layer] : registry)
            layer->ClearLineCache();
    }
}

std::vector<CString> CMapMgr::GetCellLayerNames() const
{
    std::vector<CString> names;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::Cell))
        names.push_back(name);
    return names;
}
