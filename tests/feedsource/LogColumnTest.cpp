// The numbers of a float column read as doubles: each the double of the float's shortest decimal
// form, as the general conversion (the float's shortest text read back as a double) gives it.

#include "feedsource/log/LogColumn.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {
double ShortestTextAsDouble(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double number = 0;
    std::from_chars(text, end, number);
    return number;
}

void ExpectShortest(float value)
{
    const double read = LogColumn::FloatAsNumber(value);
    if (std::isnan(value)) {
        EXPECT_TRUE(std::isnan(read));
        return;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(ShortestTextAsDouble(value)))
        << "float bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value);
}

TEST(LogColumnTest, FloatsReadAsTheDoubleOfTheirShortestDecimal)
{
    // Every decimal of up to four decimals that a column keeps in 16 bits, one column a count of
    // decimals.
    for (int decimals = 0; decimals <= 4; ++decimals) {
        LogColumn column("PCCPCH_RSCP", 33, LogColumnKind::Float);
        for (int code = -32766; code <= 32766; ++code)
            column.AppendNumber(code / std::pow(10.0, decimals));
        for (size_t row = 0; row < 65533; ++row) {
            const float stored = static_cast<float>((static_cast<int>(row) - 32766) / std::pow(10.0, decimals));
            ASSERT_EQ(std::bit_cast<std::uint64_t>(column.Number(row)),
                      std::bit_cast<std::uint64_t>(LogColumn::FloatAsNumber(stored)))
                << row << " at " << decimals << " decimals";
        }
    }

    LogColumn column("PBCH_RSRP", 33415, LogColumnKind::Float);
    for (const double value : {-82.6, -71.4, 0.1, 123456.7, 3.4e15, -1.5e-5, 2.5e-20, -120.0, 7.0})
        column.AppendNumber(value);
    column.AppendNumber(std::numeric_limits<double>::quiet_NaN());
    const std::vector<double> expected = {-82.6, -71.4, 0.1, 123456.7, 3.4e15, -1.5e-5, 2.5e-20, -120.0, 7.0};
    for (size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(column.Number(row), expected[row]) << row;
    EXPECT_TRUE(std::isnan(column.Number(expected.size())));
    EXPECT_FALSE(column.HasValue(expected.size()));

    // Ends of the ranges and halves, where the nearest number of some decimals is a tie.
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const float value : {0.0f,
                              -0.0f,
                              0.5f,
                              0.25f,
                              0.125f,
                              2.5f,
                              0.0625f,
                              1e-8f,
                              16777215.0f,
                              16777216.0f,
                              16777218.0f,
                              8388607.5f,
                              8388608.0f,
                              4194303.75f,
                              1e-45f,
                              1.17549435e-38f,
                              3.40282347e38f,
                              -3.40282347e38f,
                              inf,
                              -inf,
                              std::numeric_limits<float>::quiet_NaN()})
        ExpectShortest(value);
    // Floats spread over a measured range, numbers of up to three decimals, and random bit patterns.
    const std::uint32_t from = std::bit_cast<std::uint32_t>(0.001f);
    const std::uint32_t to = std::bit_cast<std::uint32_t>(140.0f);
    for (std::uint32_t bits = from; bits <= to; bits += 97) {
        ExpectShortest(std::bit_cast<float>(bits));
        ExpectShortest(-std::bit_cast<float>(bits));
    }
    std::mt19937 random(27);
    std::uniform_int_distribution<int> thousandths(-140000, 140000);
    for (int i = 0; i < 200000; ++i)
        ExpectShortest(static_cast<float>(thousandths(random) / 1000.0));
    for (int i = 0; i < 1000000; ++i)
        ExpectShortest(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
}
}  // namespace
