#pragma once
// Where an exporter asks for a file name when it was given none. The window layer installs
// a provider that shows the save dialog; tests install a scripted one. Without a provider
// an export to an empty file name fails with a reason.

#include "afx/core/CString.h"

#include <functional>
#include <optional>

namespace portage {

// Receives the file filter (for example "Excel 工作簿 (*.xlsx)|*.xlsx||") and the default
// extension; answers the chosen path, or nullopt when the user cancelled.
using SaveFileNameProvider =
    std::function<std::optional<CString>(const CString& strFilter, const CString& strDefaultExt)>;

void SetSaveFileNameProvider(SaveFileNameProvider provider);
const SaveFileNameProvider& GetSaveFileNameProvider();

}  // namespace portage
