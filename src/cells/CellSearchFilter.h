#pragma once
// The search expressions of the cell search window over a cell layer's features.
//
// A name is searched as a part of the cell's or the site's name: the text is taken literally,
// its quotes, "%" and "_" matching only themselves.

#include "afx/core/CString.h"

enum class CellSearchMode { ByCI = 0, ByName = 1, ByRncAndCellId = 2 };

// The expression of a search; first is the CI, the name or the RNCID, cellId the CellID of the
// third way. Numbers are checked by the caller.
[[nodiscard]] CString BuildCellSearchFilter(CellSearchMode mode, const CString& first, const CString& cellId);
