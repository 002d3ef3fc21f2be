#pragma once
// An attribute value as fields hand it out and take it: null, long, double, bool or text.

#include "afx/core/CString.h"

#include <variant>

namespace moLib {

// Texts are UTF-8. Shapes travel separately (the "Shape" field takes shape objects).
using AttributeValue = std::variant<std::monostate, long, double, bool, CString>;

}  // namespace moLib
