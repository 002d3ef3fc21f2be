// Whatever form a value array takes (one value, 16- or 32-bit decimals, the values themselves),
// it gives back every value with its bits, through appends, sets, repeats, compaction and the
// gathering of parts that took forms of their own.

#include "afx/core/ValueArray.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks ValueArray against a plain std::vector put through the same steps, comparing bit patterns
// after each stage. Tables of named draw functions supply the kinds of value, and CheckEveryMix
// pairs each kind with every kind of its table, itself included, so that an array has to change
// form while it is in use. Two further tests bound the bytes held per value and check Offset. The
// generator has a fixed seed, so a failing mix fails again with the same values.
template <typename T>
bool SameBits(T a, T b)
{
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    // With == on reals a NaN would differ from itself and -0.0 would pass for 0.0; the bits tell
    // them apart.
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

template <typename T>
void ExpectSame(const ValueArray<T>& array, const std::vector<T>& expected, const std::string& step)
{
    // The size is compared first so that the indexing below stays in range. A failed ASSERT leaves
    // only this function, and the caller goes on with its next step.
    ASSERT_EQ(array.size(), expected.size()) << step;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_TRUE(SameBits(array[i], expected[i])) << step << ": value " << i << " reads " << array[i]
                                                     << " for " << expected[i];
}

// Kinds of value a column meets, each a function of a random draw.
template <typename T>
using Draw = std::function<T(std::mt19937&)>;

template <typename T>
std::vector<std::pair<const char*, Draw<T>>> RealDraws()
{
    const T nan = std::numeric_limits<T>::quiet_NaN();
    // The remainder is cast to int before the subtraction, as the unsigned result would otherwise
    // wrap. "Levels of one decimal", for example, run from -120.0 to -0.1. Thirds have mostly no
    // short decimal form, and signed zeros and NaN are kinds that a comparison by value would
    // misjudge.
    return {
        {"one setting", [](std::mt19937&) { return T(-255); }},
        {"whole levels", [](std::mt19937& r) { return T(static_cast<int>(r() % 120) - 120); }},
        {"levels of one decimal", [](std::mt19937& r) { return T((static_cast<int>(r() % 1200) - 1200) / 10.0); }},
        {"levels with some missing",
         [nan](std::mt19937& r) { return r() % 4 == 0 ? nan : T((static_cast<int>(r() % 900) - 900) / 10.0); }},
        {"channels", [](std::mt19937& r) { return T(10055 + r() % 17); }},
        {"positions of seven decimals", [](std::mt19937& r) { return T((1214700000 + r() % 100000) / 1e7); }},
        {"thirds", [](std::mt19937& r) { return T(static_cast<double>(r() % 100) / 3.0); }},
        {"large", [](std::mt19937& r) { return T(1e6 + r() % 1000); }},
        {"signed zeros", [](std::mt19937& r) { return r() % 2 ? T(0.0) : T(-0.0); }},
        {"tiny", [](std::mt19937& r) { return T(std::numeric_limits<T>::denorm_min() * (1 + r() % 3)); }},
        {"infinities", [](std::mt19937& r) { return r() % 2 ? std::numeric_limits<T>::infinity() : T(1.5); }},
    };
}

std::vector<std::pair<const char*, Draw<std::int32_t>>> IntegerDraws()
{
    // The lowest 32-bit integer stands for a missing value; it lies far outside the codes it is
    // mixed with.
    constexpr std::int32_t missing = std::numeric_limits<std::int32_t>::min();
    // The counting kinds keep their counter behind a shared_ptr, so copies of the function share
    // it and counting goes on from one mix to the next. The ids with gaps step by 1, or by 3 about
    // once in fifty draws.
    return {
        {"one code", [](std::mt19937&) { return 4000; }},
        {"codes", [](std::mt19937& r) { return static_cast<std::int32_t>(r() % 128); }},
        {"codes with some missing",
         [](std::mt19937& r) { return r() % 5 == 0 ? missing : static_cast<std::int32_t>(r() % 128); }},
        {"negative", [](std::mt19937& r) { return -static_cast<std::int32_t>(r() % 30000); }},
        {"cell ids beyond 16 bits", [](std::mt19937& r) { return static_cast<std::int32_t>(60000 + r() % 9); }},
        {"the extremes", [](std::mt19937& r) { return r() % 2 ? std::numeric_limits<std::int32_t>::max() : 7; }},
        {"message ids counting up", [next = std::make_shared<std::int32_t>(40000)](std::mt19937&) { return (*next)++; }},
        {"ids counting up with gaps",
         [next = std::make_shared<std::int32_t>(-5)](std::mt19937& r) { return *next += r() % 50 ? 1 : 3; }},
    };
}

// Where each row's text ends in a column's bytes: counting up, past 2 GB at times.
std::vector<std::pair<const char*, Draw<std::uint64_t>>> TextEndDraws()
{
    // Within a kind the ends do not fall, since each draw adds to a shared running total. In the
    // last kind about one draw in seven adds 2^30, so two such steps pass 2 GB.
    return {
        {"empty texts", [](std::mt19937&) { return std::uint64_t{0}; }},
        {"short texts", [end = std::make_shared<std::uint64_t>(0)](std::mt19937& r) { return *end += r() % 13; }},
        {"beyond 2 GB",
         [end = std::make_shared<std::uint64_t>(0)](std::mt19937& r) { return *end += r() % 7 ? 12 : 1u << 30; }},
    };
}

// Runs of values drawn in turn from one or two kinds, so that a column starts narrow and widens
// part way; then sets, repeats and compaction; and the same values gathered from parts.
template <typename T>
void CheckEveryMix(const std::vector<std::pair<const char*, Draw<T>>>& draws)
{
    std::mt19937 random(7);
    for (const auto& [firstName, first] : draws) {
        for (const auto& [laterName, later] : draws) {
            const std::string mix = std::string(firstName) + " then " + laterName;
            std::vector<T> expected;
            ValueArray<T> array;
            // Room for the appended values only; the repeats further down go past it.
            array.reserve(300);
            for (int i = 0; i < 300; ++i) {
                // The first 200 values are of one kind and the last 100 of the other, so a form
                // chosen for the first kind meets the second with values already stored.
                expected.push_back(i < 200 ? first(random) : later(random));
                array.push_back(expected.back());
            }
            ExpectSame(array, expected, mix + ", appended");

            for (int i = 0; i < 20; ++i) {
                const std::size_t at = random() % expected.size();
                // Odd turns draw from the first kind and even turns from the later one, so either
                // kind can land among values of the other.
                expected[at] = (i % 2 ? first : later)(random);
                array.Set(at, expected[at]);
            }
            ExpectSame(array, expected, mix + ", set");

            // Drawn once and kept, because a second draw could give the vector another value than
            // the array.
            const T repeated = later(random);
            array.AppendRepeated(5, repeated);
            expected.insert(expected.end(), 5, repeated);
            ExpectSame(array, expected, mix + ", repeated");

            std::vector<bool> keep;
            std::vector<T> kept;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // One flag for each of the 305 values; about a third are dropped, and those kept
                // stay in order.
                keep.push_back(random() % 3 != 0);
                if (keep.back())
                    kept.push_back(expected[i]);
            }
            array.Compact(keep);
            ExpectSame(array, kept, mix + ", compacted");

            // Parts of 0, 1, 50 and 100 values of one kind or the other, gathered twice over.
            ValueArray<T> gathered;
            std::vector<T> gatheredExpected;
            for (int round = 0; round < 2; ++round) {
                // Each round starts with fresh parts. Odd parts take the later kind, so a round
                // gives 50 and 100 values of the first, a single later one, then 50 of the first:
                // 201 in all.
                std::vector<ValueArray<T>> parts(5);
                const int sizes[] = {50, 0, 100, 1, 50};
                for (int p = 0; p < 5; ++p)
                    for (int i = 0; i < sizes[p]; ++i) {
                        gatheredExpected.push_back((p % 2 ? later : first)(random));
                        parts[static_cast<std::size_t>(p)].push_back(gatheredExpected.back());
                    }
                std::vector<ValueArray<T>*> pointers;
                for (ValueArray<T>& part : parts)
                    pointers.push_back(&part);
                // The second round appends to an array that already holds the values of the first,
                // and so has a form of its own.
                gathered.AppendAll(pointers);
                // Gathering empties the parts, which is why it takes pointers to them.
                for (const ValueArray<T>& part : parts)
                    ASSERT_EQ(part.size(), 0u) << mix;
            }
            ExpectSame(gathered, gatheredExpected, mix + ", gathered");
        }
    }
}

}  // namespace

TEST(ValueArray, FloatsReadBackWithTheirBitsInEveryMixOfValues)
{
    // Eleven kinds make 121 mixes.
    CheckEveryMix<float>(RealDraws<float>());
}

TEST(ValueArray, DoublesReadBackWithTheirBitsInEveryMixOfValues)
{
    CheckEveryMix<double>(RealDraws<double>());
}

TEST(ValueArray, IntegersReadBackInEveryMixOfValues)
{
    CheckEveryMix<std::int32_t>(IntegerDraws());
    CheckEveryMix<std::uint64_t>(TextEndDraws());
}

TEST(ValueArray, ColumnsOfALogTakeTheRoomTheirValuesNeed)
{
    constexpr std::size_t rows = 10000;
    const auto bytesPerValue = [](auto array) { return static_cast<double>(array.HeldBytes()) / rows; };
    const auto filled = [](auto array, auto valueOf) {
        array.reserve(rows);
        for (std::size_t row = 0; row < rows; ++row)
            array.push_back(valueOf(row));
        return array;
    };
    // "most" is the room allowed per value: 0 for a constant or an even count, 2 or 4 where 16- or
    // 32-bit decimals will do, and 8 for doubles stored as they are.
    const struct {
        const char* name;
        double bytes;
        double most;
    } cases[] = {
        {"message ids", bytesPerValue(filled(ValueArray<std::int32_t>(), [](std::size_t r) { return int(r) + 1; })), 0},
        {"a setting", bytesPerValue(filled(ValueArray<float>(), [](std::size_t) { return -103.0f; })), 0},
        {"levels of one decimal",
         bytesPerValue(filled(ValueArray<float>(), [](std::size_t r) { return float(-40.0 - (r % 700) / 10.0); })), 2},
        {"levels of one decimal and negative zeros",
         bytesPerValue(filled(ValueArray<float>(), [](std::size_t r) { return r % 50 ? float(r % 300) / 10 : -0.0f; })),
         2},
        {"cell ids", bytesPerValue(filled(ValueArray<std::int32_t>(), [](std::size_t r) { return int(10002 + r % 9); })),
         2},
        {"positions of seven decimals",
         bytesPerValue(filled(ValueArray<double>(), [](std::size_t r) { return double(1214700000 + r) / 1e7; })), 4},
        {"text ends moved past 16 bits", bytesPerValue([&] {
             // The ends reach 29997, which fits 16 bits; moved by 2^30 they no longer do, and 4
             // bytes a value are allowed.
             auto ends = filled(ValueArray<std::uint64_t>(), [](std::size_t r) { return std::uint64_t{3} * r; });
             ends.Offset(std::uint64_t{1} << 30);
             return ends;
         }()),
         4},
        {"thirds", bytesPerValue(filled(ValueArray<double>(), [](std::size_t r) { return double(r) / 3.0; })), 8},
    };
    // The margin is one part in a hundred: a limit of 2 allows 20200 bytes for the 10000 rows. A
    // limit of 0 stays 0, so those arrays must hold no bytes at all.
    for (const auto& c : cases)
        EXPECT_LE(c.bytes, c.most * 1.01) << c.name;  // room for one more value at most
}

TEST(ValueArray, AnOffsetMovesEveryValueButTheMissingOnes)
{
    constexpr std::int32_t missing = std::numeric_limits<std::int32_t>::min();
    // The cases cover an even count, a constant, nothing but missing values, and missing ones
    // between others. In the last, 32767 + 600 = 33367 goes past a signed 16-bit number.
    const std::vector<std::vector<std::int32_t>> cases = {
        {7, 8, 9, 10}, {5, 5, 5}, {missing, missing}, {1, missing, 3}, {30000, 32767, -2}};
    for (const std::vector<std::int32_t>& values : cases) {
        ValueArray<std::int32_t> array;
        std::vector<std::int32_t> expected;
        for (const std::int32_t value : values) {
            array.push_back(value);
            // A missing value must stay the marker; with 600 added it would read as an ordinary
            // number.
            expected.push_back(value == missing ? missing : value + 600);
        }
        array.Offset(600);
        ExpectSame(array, expected, "offset of " + std::to_string(values.front()));
    }
}
