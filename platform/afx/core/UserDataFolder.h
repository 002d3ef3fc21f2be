#pragma once
// The user's own data folder of the program (per user, never a folder that users share).

#include "afx/core/CString.h"

namespace afx {

// The folder, made (readable by the user alone) when it is missing; empty when it cannot be made.
[[nodiscard]] CString GetUserDataFolder();

}  // namespace afx
