#pragma once
// The longest line a log may hold. Longer lines are passed over unread, so memory stays bounded
// whatever a file holds.

#include <cstddef>
#include <string>

namespace LogLineLimit {
inline constexpr size_t kMaxLineBytes = 1 << 20;

inline std::string Text()
{
    return std::to_string(kMaxLineBytes >> 20) + " MiB";
}
}  // namespace LogLineLimit
