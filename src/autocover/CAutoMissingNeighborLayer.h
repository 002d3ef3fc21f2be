#pragma once
// Road segments with missing neighbours.

#include "autocover/CAutoCoverLayer.h"

// Not built yet: its data and drawing come with the automatic coverage problems.
class CAutoMissingNeighborLayer : public CAutoCoverLayer {
public:
    explicit CAutoMissingNeighborLayer(CGeopane* view) : CAutoCoverLayer(view) {}
};
