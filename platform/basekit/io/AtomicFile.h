#pragma once
// Files that must not be lost are written beside their target and renamed over it, so a
// crash or a full disk leaves either the old file or the new one, never half of one. Only a
// regular file is replaced: a folder, FIFO or device at the target is refused with the reason.

#include "afx/core/CString.h"

#include <optional>
#include <string>
#include <string_view>

namespace basekit {

// Writes `bytes` to `path` atomically (temporary file in the same folder, flushed, renamed).
bool WriteFileAtomically(const CString& path, std::string_view bytes, CString* pError);

// The whole file, or nullopt with the reason.
std::optional<std::string> ReadWholeFile(const CString& path, CString* pError);

// A fresh, not yet existing temporary path in the folder of `path`, for writers that need a
// file name (libraries that open the file themselves); ReplaceWithFile moves it over `path`.
CString MakeTemporaryPathBeside(const CString& path);
bool ReplaceWithFile(const CString& temporaryPath, const CString& path, CString* pError);

}  // namespace basekit
