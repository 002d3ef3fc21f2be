// The view's drawing of the lines from selected samples to their cells, after every redraw of the
// tracking layer.
#include "view/CGeopane.h"

#include "layers/CMapLayerBase.h"
#include "mapctl/MapLayerFunctions.h"

void CGeopane::DrawIECover()
{
    const moLib::CMoLayers& layers = m_map.GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != moLib::moMapLayer)
            continue;
        const moLib::CMoMapLayer layer(layers.Item(index));
        if (!layer.GetVisible())
            continue;
        const CString name = layer.GetName();
        CMapLayerBase* lines = nullptr;
        if (m_mapMgr.IsIELayer(name))
            lines = m_mapMgr.GetLayer(name);
        else if (m_mapMgr.IsCoverageLayer(name))
            lines = m_mapMgr.GetCoverageLayer(name);
        else if (m_mapMgr.IsNeighborOptimizeLayer(name))
            lines = m_mapMgr.GetNeighborOptimizeLayer(name);
        if (lines)
            lines->ShowCellLines();
    }
}
