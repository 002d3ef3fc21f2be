#pragma once
// Names that the resource tables may use for numbers: window, dialog and
// control style bits, and virtual keys of accelerators.

#include "afx/core/Types.h"

#include <optional>
#include <string_view>

namespace afx {

std::optional<DWORD> LookupStyleName(std::string_view name);
std::optional<WORD> LookupVirtualKeyName(std::string_view name);

}  // namespace afx
