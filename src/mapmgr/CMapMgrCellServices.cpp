// The layer manager's services to the cell layers: the lines between the current stream's samples
// and a cell, the line caches of every layer, and the cells under a map point.
#include "mapmgr/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "basekit/project/CProject.h"
#include "cells/CellLayerNames.h"
#include "cells/CellRecordFields.h"
#include "drivetest/CIELayer.h"
#include "layers/MapLayerTypeEnum.h"
#include "molib/geometry/CMoPoint.h"
#include "view/CGeopane.h"

namespace {

// The map engine's search for the polygons that hold a point.
constexpr long kPointInPolygon = 12;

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

std::vector<CellKey> CMapMgr::GetCellsAtPoint(double x, double y, int* protocol)
{
    moLib::CMoPoint point;
    if (!point.CreateDispatch("MapObjects2.Point")) {
        m_pOwner->MessageBox("创建点失败！", kProductCaption, MB_ICONERROR);
        return {};
    }
    point.SetX(x);
    point.SetY(y);
    std::vector<CellKey> cells;
    for (const CString& name : GetMapLayerNames()) {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        if (!setting || setting->GetLayerType() != MapLayerCell || !setting->GetLayerVisibility() ||
            name.Left(1) == "~")
            continue;
        moLib::CMoMapLayer layer = GetMapLayer(name);
        if (layer.IsEmpty())
            continue;
        moLib::CMoRecordset found = layer.SearchShape(point, kPointInPolygon, "");
        const moLib::CMoFields fields = found.GetFields();
        const int layerProtocol = CellLayerProtocol(name);
        for (found.MoveFirst(); !found.GetEOF(); found.MoveNext())
            cells.push_back(CellKeyOf(fields, layerProtocol));
        if (!cells.empty()) {
            if (protocol)
                *protocol = layerProtocol;
            break;
        }
    }
    return cells;
}

std::vector<CString> CMapMgr::GetCellLayerNames() const
{
    std::vector<CString> names;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::Cell))
        names.push_back(name);
    return names;
}
