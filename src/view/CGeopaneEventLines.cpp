// The view's tracking-layer step for event layers: the lines of their selected points.
#include "view/CGeopane.h"

#include "layers/CMapLayerBase.h"
#include "mapctl/MapLayerFunctions.h"

// Goes through the map's layers by index and has each visible event layer of type 0 show its cell
// lines; other layers are skipped, as is a name for which the manager holds no layer object.
void CGeopane::DrawEventCover()
{
    const short count = m_map.GetLayers().GetCount();
    for (short index = 0; index < count; ++index) {
        if (GetLayerType(m_map.GetLayers(), index) != 0)
            continue;
        const CString name = m_mapMgr.GetMapLayerName(index);
        const moLib::CMoMapLayer layer = m_mapMgr.GetMapLayer(name);
        if (layer.IsEmpty() || !layer.GetVisible() || !m_mapMgr.IsEventLayer(name))
            continue;
        if (CMapLayerBase* events = m_mapMgr.GetLayer(name))
            events->ShowCellLines();
    }
}
