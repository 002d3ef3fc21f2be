#pragma once
// UTF-8 character boundaries: validation and cutting a text without splitting a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace afx {

// Length of the well-formed UTF-8 character starting at `pos` (1..4), or 0 when the
// bytes there are not one (stray continuation byte, overlong form, surrogate, cut short).
[[nodiscard]] std::size_t Utf8CharLength(std::string_view text, std::size_t pos);

[[nodiscard]] bool IsValidUtf8(std::string_view text);

// The longest prefix of at most `maxBytes` bytes that ends on a character boundary.
[[nodiscard]] std::string TruncateUtf8(std::string_view utf8, std::size_t maxBytes);

}  // namespace afx
