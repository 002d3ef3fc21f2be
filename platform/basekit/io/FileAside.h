#pragma once
// A file that cannot be read is kept under a new name beside it, so that whatever is written in
// its place does not destroy it.

#include "afx/core/CString.h"

#include <optional>

namespace basekit {

// Renames path to path + suffix, or to path + suffix + "-2", "-3", … when that name is taken;
// never replaces a file. The new path, or nullopt with the reason in pError.
std::optional<CString> RenameAside(const CString& path, const char* suffix, CString* pError);

}  // namespace basekit
