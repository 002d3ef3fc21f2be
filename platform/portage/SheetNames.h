#pragma once
// Names a workbook accepts for its sheets, made from the names the caller gave.

#include "afx/core/CString.h"

#include <vector>

namespace portage {

// At most 31 characters, none of []:*?/\, no leading or trailing apostrophe, unique without
// regard to case; an empty name becomes "Sheet<n>". A clash gets " (2)", " (3)", ...
std::vector<CString> MakeSheetNames(const std::vector<CString>& names, std::size_t count);

// A plain decimal number that reads back as the same text: an optional minus, no leading
// zeros, an optional fraction, at most 15 significant digits.
bool IsPlainNumber(const CString& text);

}  // namespace portage
