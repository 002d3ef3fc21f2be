#pragma once
// The neighbours of a chosen cell.

#include "checks/CCellCheckLayer.h"

// Not built yet: its data and drawing come with the neighbour queries.
class CNeighbourCellQueryLayer : public CCellCheckLayer {
public:
    explicit CNeighbourCellQueryLayer(CGeopane* view) : CCellCheckLayer(view) {}
};
