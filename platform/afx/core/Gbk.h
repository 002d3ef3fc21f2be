#pragma once
// GBK (code page 936) <-> UTF-8. Texts inside the system are UTF-8; GBK is what
// shapefile attributes and older files carry. Conversions report the first byte
// they cannot convert instead of guessing a replacement.

#include "afx/core/Utf8.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace afx {

// nullopt when `gbk` is not GBK; *badOffset then receives the position of the first bad byte.
[[nodiscard]] std::optional<std::string> GbkToUtf8(std::string_view gbk, std::size_t* badOffset = nullptr);

// nullopt when `utf8` is not UTF-8 or holds a character GBK cannot encode;
// *badOffset then receives the position of that character in `utf8`.
[[nodiscard]] std::optional<std::string> Utf8ToGbk(std::string_view utf8, std::size_t* badOffset = nullptr);

// The longest prefix of at most `maxBytes` bytes that does not split a double-byte character.
[[nodiscard]] std::string TruncateGbk(std::string_view gbk, std::size_t maxBytes);

}  // namespace afx
