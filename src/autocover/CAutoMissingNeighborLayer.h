#pragma once
// Road segments with a missing co-channel neighbour.

#include "autocover/CAutoCoverLayer.h"

class CAutoMissingNeighborLayer : public CAutoCoverLayer {
public:
    explicit CAutoMissingNeighborLayer(CGeopane* view) : CAutoCoverLayer(view, MapLayerAutoMissingNeighbor) {}
};
