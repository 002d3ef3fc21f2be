#pragma once
// LIKE matching: % matches any run of characters, _ exactly one UTF-8 character; an escape
// character (none when '\0') makes the pattern byte after it literal.

#include <string_view>

namespace moLib {

// Byte-exact apart from the wildcards (case-sensitive). Linear memory, no recursion.
[[nodiscard]] bool MatchesLikePattern(std::string_view pattern, std::string_view text, char escape = '\0');

}  // namespace moLib
