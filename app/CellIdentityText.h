#pragma once
// A cell named in a text as "CI" or "CI:LAC" (a GSM cell's area code after its identity), as the
// command line and the host's dialogs take it.

#include <optional>
#include <string_view>
#include <utility>

// (CI, LAC), LAC -255 when the text gives none; none unless each part is a whole number that an
// int holds.
[[nodiscard]] std::optional<std::pair<int, int>> ParseCellIdentity(std::string_view text);
