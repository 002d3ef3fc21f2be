// The layer manager's share of the lines to cells: the layers' line caches and symbols, and the
// cell layer's questions to the current stream's IE layer.
#include "layers/CMapMgr.h"

#include "drivetest/CIELayer.h"
#include "layers/CMapLayerBase.h"

#include <array>

// Only these four registries are walked, so a layer found solely in another registry keeps its
// line cache.
void CMapMgr::RemoveAllLineCell()
{
    static constexpr std::array kLineRegistries = {LayerRegistryEnum::Cell, LayerRegistryEnum::IE,
                                                   LayerRegistryEnum::Event, LayerRegistryEnum::Coverage};
    for (const LayerRegistryEnum registry : kLineRegistries) {
        for (const auto& [name, layer] : RegistryOf(registry))
            layer->ClearLineCache();
    }
}

void CMapMgr::RefreshLineCellSymbol()
{
    for (const CString& name : GetMapLayerNames()) {
        // The coverage lookup comes first. GetLayer is tried only when it finds nothing and the
        // name is a data layer's; other map layers are skipped.
        CMapLayerBase* layer = GetCoverageLayer(name);
        if (!layer && IsDataLayer(name))
            layer = GetLayer(name);
        if (layer)
            layer->RefreshLineSymbols();
    }
}

BOOL CMapMgr::GetStreamCellLines(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    // The cast gives null both when GetLayer finds nothing and when the layer is of another type;
    // either way FALSE is returned and lines is not touched.
    auto* layer = dynamic_cast<CIELayer*>(GetLayer(GetStreamIELayerName()));
    if (!layer)
        return FALSE;
    layer->GetServedPointLines(ci, lac, lines);
    return TRUE;
}

BOOL CMapMgr::FindStreamCells(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    auto* layer = dynamic_cast<CIELayer*>(GetLayer(GetStreamIELayerName()));
    if (!layer)
        return FALSE;
    // TRUE tells that the stream's IE layer was asked, not that it added a line.
    layer->GetNeighbourPointLines(ci, lac, lines);
    return TRUE;
}
