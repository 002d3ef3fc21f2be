#pragma once
// Cells with one-way neighbour relations.

#include "checks/CCellCheckLayer.h"

// Not built yet: its data and drawing come with the neighbour verifications.
class CUnilateralCellVerifyLayer : public CCellCheckLayer {
public:
    explicit CUnilateralCellVerifyLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
