#pragma once
// The network's sites and cells of one technology, drawn as sectors from the project's cell table.

#include "layers/CMapLayerBase.h"
#include "molib/geometry/CMoShape.h"

// Not built yet: its data and drawing come with the cell layer.
class CCellLayer : public CMapLayerBase {
public:
    explicit CCellLayer(CGeopane* view) : CMapLayerBase(view) {}

    // The point lines to the cell are drawn to; empty when the layer does not hold the cell. Not
    // built yet: comes with the cell layer's lookups; no cell is found.
    virtual moLib::CMoPoint GetCellShape(int ci, int lac);
    // The cell's drawn shape; empty when the layer does not hold the cell. Not built yet: comes
    // with the cell layer's lookups; no cell is found.
    virtual moLib::CMoShape FindCellShape(int ci, int lac);
};
