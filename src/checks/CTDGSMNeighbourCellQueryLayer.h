#pragma once
// Co- and adjacent-channel GSM neighbours of TD cells.

#include "checks/CCellCheckLayer.h"

// Not built yet: its data and drawing come with the TD-to-GSM neighbour checks.
class CTDGSMNeighbourCellQueryLayer : public CCellCheckLayer {
public:
    explicit CTDGSMNeighbourCellQueryLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
