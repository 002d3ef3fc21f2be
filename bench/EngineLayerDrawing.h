#pragma once
// The baselines' drawing: a layer the engine wrote alone, put on a view's map for one drawing at
// its own extent and taken off again.

#include "mapctl/CMap1Ex.h"
#include "molib/data/wrappers/CMoMapLayer.h"

template <class Draw>
void DrawEngineLayer(moLib::CMap1Ex& map, const moLib::CMoMapLayer& layer, Draw draw)
{
    moLib::CMoLayers& layers = map.GetLayers();
    layers.Add(layer.GetDispatch());
    map.SetExtent(layer.GetExtent());
    draw();
    layers.Remove(0);
}
