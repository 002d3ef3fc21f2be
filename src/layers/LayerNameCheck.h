#pragma once
// Names of new layers become file names in the map folder: a name that could reach outside the
// folder, match other files or not fit is refused before anything is created.

#include "afx/core/CString.h"

// Why name cannot name a new layer's files in folder, in words for the user; empty when it can.
// Refused: an empty name, path separators, "..", the wildcards '*' and '?', and a name whose
// files (with the writer's temporary names) would not fit a file name or a path in folder.
// checkSeparators is off for a name already split from its path (it has none by construction).
CString LayerNameProblem(const CString& name, const CString& folder, bool checkSeparators = true);
