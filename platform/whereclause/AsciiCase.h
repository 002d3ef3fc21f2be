#pragma once
// Keywords and field names of a where-clause compare ignoring ASCII case only (bytes of UTF-8
// characters compare exactly).

#include <string_view>

namespace whereclause {

[[nodiscard]] inline bool EqualsNoCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace whereclause
