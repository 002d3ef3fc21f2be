// The view's drawing of the lines from selected samples and events to their cells and from
// selected cells to their samples, after every redraw of the tracking layer.
#include "view/CGeopane.h"

#include "layers/CMapLayerBase.h"
#include "mapctl/MapLayerFunctions.h"

void CGeopane::ShowLinesOfVisibleLayers(const std::function<CMapLayerBase*(const CString&)>& layerOf)
{
    const moLib::CMoLayers& layers = m_map.GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != moLib::moMapLayer)
            continue;
        const moLib::CMoMapLayer layer(layers.Item(index));
        if (!layer.GetVisible())
            continue;
        if (CMapLayerBase* lines = layerOf(layer.GetName()))
            lines->ShowCellLines();
    }
}

void CGeopane::DrawIECover()
{
    ShowLinesOfVisibleLayers([this](const CString& name) -> CMapLayerBase* {
        if (m_mapMgr.IsIELayer(name))
            return m_mapMgr.GetLayer(name);
        if (m_mapMgr.IsCoverageLayer(name))
            return m_mapMgr.GetCoverageLayer(name);
        if (m_mapMgr.IsNeighborOptimizeLayer(name))
            return m_mapMgr.GetNeighborOptimizeLayer(name);
        return nullptr;
    });
}

void CGeopane::DrawEventCover()
{
    ShowLinesOfVisibleLayers(
        [this](const CString& name) { return m_mapMgr.IsEventLayer(name) ? m_mapMgr.GetLayer(name) : nullptr; });
}

void CGeopane::DrawCellCover()
{
    ShowLinesOfVisibleLayers(
        [this](const CString& name) { return m_mapMgr.IsCellLayer(name) ? m_mapMgr.GetLayer(name) : nullptr; });
}
