#include "molib/data/shapefile/FixedNumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace moLib {

namespace {

constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Below this, value * 10^decimals is within 2^-13 of the exact product, so its nearest integer is
// the correctly rounded one unless the product lies that close to a half.
constexpr double kExactScaledLimit = 1099511627776.0;  // 2^40
constexpr double kTieMargin = 1.0 / 1024;

}  // namespace

char* FixedNumberText(char* out, std::int32_t value)
{
    return std::to_chars(out, out + kFixedNumberRoom, value).ptr;
}

char* FixedNumberText(char* out, double value, int decimals)
{
    const bool scalable = decimals >= 0 && static_cast<std::size_t>(decimals) < kPowersOfTen.size();
    const double scaled = scalable ? value * kPowersOfTen[static_cast<std::size_t>(decimals)] : 0;
    const double rounded = std::nearbyint(scaled);
    // Ties need the exact binary value, and negative values that round to zero keep their sign.
    if (!scalable || !(std::fabs(scaled) < kExactScaledLimit) ||
        std::fabs(std::fabs(scaled - rounded) - 0.5) < kTieMargin || (rounded == 0 && std::signbit(value))) {
        const auto [end, ec] = std::to_chars(out, out + kFixedNumberRoom, value, std::chars_format::fixed, decimals);
        return ec == std::errc() ? end : nullptr;
    }
    const auto units = static_cast<long long>(rounded);
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, units < 0 ? -units : units).ptr;
    auto count = static_cast<int>(end - digits);
    if (units < 0)
        *out++ = '-';
    // At least one digit before the point: 5 at two decimals is "0.05".
    const int whole = count > decimals ? count - decimals : 0;
    if (whole == 0)
        *out++ = '0';
    else
        out = std::copy(digits, digits + whole, out);
    if (decimals == 0)
        return out;
    *out++ = '.';
    for (int zeros = decimals - (count - whole); zeros > 0; --zeros)
        *out++ = '0';
    return std::copy(digits + whole, end, out);
}

}  // namespace moLib
