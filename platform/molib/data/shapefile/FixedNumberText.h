#pragma once
// Numbers in fixed notation for DBF fields, fast for the values layers hold.

#include <cstdint>

namespace moLib {

// Room for every text FixedNumberText writes.
constexpr int kFixedNumberRoom = 340;

// Writes value with decimals digits after the point from out, the same characters as
// std::to_chars(out, out + kFixedNumberRoom, value, std::chars_format::fixed, decimals); returns
// the end, or null when the text needs more room.
char* FixedNumberText(char* out, double value, int decimals);
char* FixedNumberText(char* out, std::int32_t value);

}  // namespace moLib
