/*
 * Parses a field's text with fast_float and writes value only on success, so a failed call leaves
 * the caller's number unchanged.
 */
#include "basekit/csv/FieldNumber.h"

#include <fast_float/fast_float.h>

#include <cmath>

bool ParseFieldNumber(std::string_view text, double& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double parsed = 0;
    const auto result = fast_float::from_chars(text.data(), text.data() + text.size(), parsed);
    // The pointer test refuses "12abc"; from_chars itself would accept "nan" and "inf".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}
