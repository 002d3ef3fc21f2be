#pragma once
// The one-way neighbour relations of the network (type 25): the neighbour cell of every relation
// whose neighbour does not list its serving cell back (a cell that several list once), and a line
// from the serving cell to the neighbour with one head pointing at the neighbour. The subject
// holds one record per relation:
// "ServCellCI", "NborCellCI" (and "ServCellLAC", "NborCellLAC", read on GSM layers) and the
// neighbour's cell fields, under their names or under "NborCell." and the name.

#include "cells/CellKey.h"
#include "cells/CellRowSet.h"
#include "checks/CCellCheckLayer.h"

#include <set>

class CUnilateralCellVerifyLayer : public CCellCheckLayer {
public:
    explicit CUnilateralCellVerifyLayer(CGeopane* view) : CCellCheckLayer(view) {}

    // The load of the base; the serving cells are those of this load alone.
    void InitData(ISubject* subject) override;
    // The row's neighbour, unless an earlier row named it; the row's serving cell remembered.
    bool TakeCellRow(const CellRowSet& rows, std::size_t row) override;
    // The named field, else the one under "NborCell." and the name.
    int FindCellColumn(const IQueryRowReader& rows, const CString& name) override;
    // Shows the layer's cells and the serving cells on the topmost visible cell layer, with a
    // margin; an empty layer only redraws the map.
    void ZoomToLayer() override;
    // One item per relation whose two cells visible cell layers hold: from the neighbour to the
    // serving cell, one way.
    void PrepareItems() override;

    [[nodiscard]] const std::set<CellKey>& GetServingCells() const { return m_setServingCells; }

private:
    // The cell a row names by those fields (the LAC on GSM layers only; -255 when absent).
    [[nodiscard]] CellKey RowCell(const CellRowSet& rows, std::size_t row, const char* ciField, const char* lacField);

    std::set<CellKey> m_setServingCells;
    // The neighbours this load met.
    std::set<CellKey> m_setNeighbourCells;
};
