#pragma once
// Floor plans of indoor tests lie in the project's "Indoor Test" folder, a folder per plan and
// one per floor below it: <project>/Indoor Test/<plan>/<floor>/...

#include "afx/core/CString.h"

#include <optional>

struct IndoorPlanFolders {
    // Empty where the file lies higher than that level.
    CString plan;
    CString floor;
};

// The first two folder names below the open project's indoor folder that hold the file; nullopt
// for a file outside that folder (the path must begin with it exactly).
[[nodiscard]] std::optional<IndoorPlanFolders> IndoorPlanFoldersOf(const CString& path);
