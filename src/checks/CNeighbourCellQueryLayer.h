#pragma once
// The neighbours of a chosen cell (type 24): the neighbour cells with the chosen one, and a line
// from each neighbour to it, with one head when the neighbour does not list it back and "=" or
// "≠" for a neighbour on the same or another channel.

#include "checks/CCellCheckLayer.h"

class CNeighbourCellQueryLayer : public CCellCheckLayer {
public:
    explicit CNeighbourCellQueryLayer(CGeopane* view) : CCellCheckLayer(view) {}

    // Lines and labels only with the detailed label style ("详细型"); two cells at one place get
    // no label.
    void DrawItem(CCellCheckItem* item) override;
    // One item per neighbour that a visible cell layer holds, from it to the selected cell (none
    // when no visible cell layer holds the selected cell); tag 1 on the selected cell's channel.
    void PrepareItems() override;
};
