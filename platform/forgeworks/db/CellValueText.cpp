/*
 * Converts one field's text into the value its column stores; an empty optional means refusal,
 * while an empty SqlValue is an accepted, unset number.
 */
#include "forgeworks/db/CellValueText.h"

#include "basekit/csv/CsvLine.h"
#include "basekit/csv/FieldNumber.h"

#include <cmath>
#include <limits>

namespace CellValueText {
std::optional<SqlValue> Parse(const CellColumn& column, std::string_view text)
{
    text = TrimmedField(text);
    if (column.kind == ColumnKind::Text)
        return SqlValue(std::string(text));
    if (text.empty())
        return SqlValue{};
    double number = 0;
    if (!ParseFieldNumber(text, number))
        return std::nullopt;
    if (column.kind == ColumnKind::Double)
        return SqlValue(number);
    // Spreadsheets write whole numbers as "12.0"; anything with a fraction is refused.
    if (number != std::trunc(number) || std::fabs(number) > std::numeric_limits<int>::max())
        return std::nullopt;
    // Exact by now: "12.0" gives 12, while "12.5", 2147483648, NaN and infinity were turned away
    // above.
    return SqlValue(static_cast<std::int64_t>(number));
}
}  // namespace CellValueText
