#pragma once
// One value of a row read from or bound into the project database.

#include <cstdint>
#include <string>
#include <variant>

using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool IsNull(const SqlValue& v)
{
    return std::holds_alternative<std::monostate>(v);
}
