#pragma once
// The check of the GSM neighbours of a TD cell.

#include "checks/CCellCheckLayer.h"

// Not built yet: its data and drawing come with the TD-to-GSM neighbour checks.
class CTDGSMNeighbourCellVerifyLayer : public CCellCheckLayer {
public:
    explicit CTDGSMNeighbourCellVerifyLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
