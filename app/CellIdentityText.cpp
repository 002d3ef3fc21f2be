/*
 * Splits the text at its first colon and puts both parts through one strict number reader; if
 * either part fails, there is no result.
 */
#include "CellIdentityText.h"

#include <charconv>

namespace {

std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12a" gives 12 with end short of the
    // text's end, so it is refused.
    if (text.empty() || problem != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> ParseCellIdentity(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::optional<int> ci = WholeNumber(text.substr(0, colon));
    if (!ci)
        return std::nullopt;
    if (colon == std::string_view::npos)
        return std::pair(*ci, -255);
    const std::optional<int> lac = WholeNumber(text.substr(colon + 1));
    return lac ? std::optional(std::pair(*ci, *lac)) : std::nullopt;
}
