#pragma once
// Numbers read from our JSON files (project, configuration): a value that does not fit the
// member's type is refused with the key's name instead of being wrapped or cut.

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace basekit {

// value as T; name says where it stands ("labelColor", "colors[2]").
template <class T>
T NumberOf(const nlohmann::json& value, std::string_view name)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    const auto refuse = [&](const char* why) {
        throw std::runtime_error(std::string(name) + ": " +
                                 (value.is_number() ? value.dump() : std::string(value.type_name())) + " " + why);
    };
    if (!value.is_number())
        refuse("is not a number");
    if constexpr (std::is_floating_point_v<T>) {
        return value.get<T>();
    }
    else {
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                refuse("is out of range");
            return static_cast<T>(n);
        }
        if (value.is_number_integer()) {
            const auto n = value.get<std::int64_t>();
            if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                refuse("is out of range");
            return static_cast<T>(n);
        }
        const double d = value.get<double>();
        if (d != std::floor(d))
            refuse("is not a whole number");
        // min and max + 1 of every integer type up to 64 bits are powers of two, exact in double.
        if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
            refuse("is out of range");
        return static_cast<T>(d);
    }
}

template <class T>
T NumberAt(const nlohmann::json& object, std::string_view key)
{
    return NumberOf<T>(object.at(key), key);
}

}  // namespace basekit
