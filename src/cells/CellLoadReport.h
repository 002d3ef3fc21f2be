#pragma once
// What one load of a cell layer could not draw as its table says, told to the user once after
// the load: missing columns, cells left out and why, cells drawn with the default beam width,
// cells whose beam is too narrow or whose sector the site radius leaves nothing of, and
// identities used by more than one cell (the lookups then find the first of them).

#include "afx/core/CString.h"
#include "cells/CellKey.h"
#include "cells/CellPlacement.h"

#include <set>
#include <vector>

class CellLoadReport {
public:
    // A column the cells are placed by is missing: no cell can be drawn.
    void MissingColumn(const char* column) { m_missingColumns.insert(column); }
    void LeftOut(CellPlacementProblem problem);
    // A cell was drawn; its key tells repeated identities.
    void Drawn(const CellPlacement& cell, const CellKey& key, bool emptyShape);

    // Empty when every cell was drawn as its table says.
    [[nodiscard]] CString Text(const CString& layerName) const;

private:
    std::set<CString> m_missingColumns;
    int m_position = 0;
    int m_azimuth = 0;
    int m_carriers = 0;
    int m_drawn = 0;
    int m_defaultBeamWidth = 0;
    int m_narrowBeam = 0;
    int m_emptyShape = 0;
    std::vector<CellKey> m_keys;
};
