#pragma once
// Turns the text of a cell value (from an import file or an edit) into the
// value stored in its column: empty text is unset (NULL); numbers must parse
// completely in the C locale; integer columns take whole numbers only.

#include "basekit/db/SqlValue.h"
#include "forgeworks/db/CellSchema.h"

#include <optional>
#include <string_view>

namespace CellValueText {
// Empty optional when the text is not a value of the column.
std::optional<SqlValue> Parse(const CellColumn& column, std::string_view text);
}  // namespace CellValueText
