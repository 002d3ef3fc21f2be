#pragma once
// Cells without neighbours.

#include "checks/CCellCheckLayer.h"

// Not built yet: its data and drawing come with the neighbour verifications.
class CLonelyCellVerifyLayer : public CCellCheckLayer {
public:
    explicit CLonelyCellVerifyLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
