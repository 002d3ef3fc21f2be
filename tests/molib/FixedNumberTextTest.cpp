// Fixed-notation number texts match the standard library's correctly rounded ones, ties and
// signs included.

#include "molib/data/shapefile/FixedNumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace moLib;

namespace {

// The length comes from the returned end pointer, not from a terminating zero. A null return
// becomes the same marker that Expected gives, so the two can be compared even when the text does
// not fit.
std::string Text(double value, int decimals)
{
    char buffer[kFixedNumberRoom];
    const char* end = FixedNumberText(buffer, value, decimals);
    return end ? std::string(buffer, static_cast<std::size_t>(end - buffer)) : std::string("(too long)");
}

std::string Expected(double value, int decimals)
{
    char buffer[kFixedNumberRoom];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, static_cast<std::size_t>(end - buffer)) : std::string("(too long)");
}

TEST(FixedNumberText, WritesWhatTheStandardLibraryWrites)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Exact binary ties go to the even digit: 0.125 gives 0.12 but 0.375 gives 0.38, and 2.5 gives
    // 2 but 3.5 gives 4. A negative value keeps its sign even when all its digits round to zero.
    const Case cases[] = {
        {0.0, 6, "0.000000"},
        {-0.0, 2, "-0.00"},
        {-0.0000001, 6, "-0.000000"},
        {0.05, 2, "0.05"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-2.5, 0, "-2"},
        {-80.125, 9, "-80.125000000"},
        {116.3912345, 6, "116.391234"},
        {1e12 + 0.5, 0, "1000000000000"},
        {123456789012345.0, 3, "123456789012345.000"},
        {0.1, 20, "0.10000000000000000555"},
        {-1e-300, 15, "-0.000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
}

TEST(FixedNumberText, NonFiniteAndOverlongTexts)
{
    EXPECT_EQ(Text(std::numeric_limits<double>::infinity(), 3), "inf");
    EXPECT_EQ(Text(-std::numeric_limits<double>::infinity(), 0), "-inf");
    EXPECT_EQ(Text(std::nan(""), 2), Expected(std::nan(""), 2));
    EXPECT_EQ(Text(1e300, 2), Expected(1e300, 2));
    // The text would need 301 digits, a point and 100 decimals, 402 characters in all, which must
    // be refused rather than cut short.
    EXPECT_EQ(Text(1e300, 100), "(too long)");
}

TEST(FixedNumberText, MatchesOnManyMeasuredAndRoundedValues)
{
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> measured(-200, 200);
    std::uniform_int_distribution<int> hundredths(-20000, 20000);
    for (int i = 0; i < 200000; ++i) {
        // The loop index sets both choices: even counts of decimals meet hundredths, odd ones meet
        // measured values. With 0 decimals, a hundredths value such as 2.50 is an exact tie.
        const int decimals = i % 16;
        // Values written with two decimals sit next to ties of the coarser roundings.
        const double value = i % 2 ? measured(random) : hundredths(random) / 100.0;
        ASSERT_EQ(Text(value, decimals), Expected(value, decimals)) << value << " at " << decimals;
        // Scaling by a million gives whole parts of up to nine digits, here with 0 to 3 decimals.
        ASSERT_EQ(Text(value * 1e6, decimals % 4), Expected(value * 1e6, decimals % 4));
    }
}

TEST(FixedNumberText, WholeNumbers)
{
    // The lowest value is written as a subtraction because 2147483648 does not fit an int, and the
    // list needs one common type. Its magnitude has no positive int32 counterpart, so plain
    // negation would overflow.
    for (const std::int32_t value : {0, 7, -7, 2147483647, -2147483647 - 1}) {
        char buffer[kFixedNumberRoom];
        const char* end = FixedNumberText(buffer, value);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(end - buffer)), std::to_string(value));
    }
}

}  // namespace
