#pragma once
// Comparison of two field values by the where-clause rules (see WhereClause.h).

#include "molib/search/FieldValue.h"

#include <optional>
#include <string>

namespace moLib {

// Negative, zero or positive as a is below, equal to or above b; nullopt when the comparison is
// unknown (a null, a text that is no number compared with a number, NaN).
[[nodiscard]] std::optional<int> CompareValues(const FieldValue& a, const FieldValue& b);

// A text read as a number: C locale, blanks around it allowed; nullopt when it is not one.
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text);

// The text LIKE matches a number by: integers without a decimal point, doubles in 15
// significant digits, booleans as 1 or 0. Null gives nullopt.
[[nodiscard]] std::optional<std::string> ValueText(const FieldValue& value);

}  // namespace moLib
