// A numeric column keeps one value for features that all hold it: every feature still reads back
// what was appended or set, however the column came to differ.

#include "molib/data/table/AttributeColumn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace moLib;

namespace {

// Stands for a null in the tables below: IsNull is expected exactly where the expected value is
// NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Appends values in turn, then applies the sets; the column must read back expected.
struct DoubleCase {
    const char* name;
    std::vector<double> appended;
    // Pairs of feature index and new value, applied in order once every value has been appended.
    std::vector<std::pair<std::size_t, double>> sets;
    std::vector<double> expected;
};

// Same bits: NaN equals NaN, -0.0 differs from 0.0.
bool SameBits(double a, double b)
{
    // A plain == would reject NaN against NaN and accept -0.0 against 0.0, so both are handled
    // apart. The sign of a NaN is ignored.
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

}  // namespace

TEST(AttributeColumn, NumbersReadBackAsAppendedAndSetWhenTheColumnHoldsOneValueOrMany)
{
    // The rows cover a column that stays at one value, and one that stops doing so by an append or
    // by a set. For example, {-255, -255, -255} with {1, 3.25} set must change feature 1 alone and
    // read back {-255, 3.25, -255}.
    const DoubleCase cases[] = {
        {"one value throughout", {-255, -255, -255}, {}, {-255, -255, -255}},
        {"the last appended differs", {-255, -255, 7.5}, {}, {-255, -255, 7.5}},
        {"the first set differs", {-255, -255, -255}, {{1, 3.25}}, {-255, 3.25, -255}},
        {"a set of the same value", {4, 4}, {{0, 4}}, {4, 4}},
        {"set back after differing", {1, 2}, {{1, 1}}, {1, 1}},
        {"nulls, then a number", {kNaN, kNaN, 1}, {}, {kNaN, kNaN, 1}},
        {"a null set among numbers", {2, 2, 2}, {{2, kNaN}}, {2, 2, kNaN}},
        {"negative zero after zeros", {0.0, 0.0, -0.0}, {}, {0.0, 0.0, -0.0}},
        {"zero set to negative zero", {0.0, 0.0}, {{0, -0.0}}, {-0.0, 0.0}},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeColumn column(FieldDef{"V", moDouble}, 15, 6);
        column.Reserve(c.appended.size(), 0);
        for (double value : c.appended)
            column.Append(value);
        for (const auto& [feature, value] : c.sets)
            column.Set(feature, value);
        ASSERT_EQ(column.Size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(SameBits(column.DoubleAt(i), c.expected[i])) << "feature " << i;
            EXPECT_EQ(column.IsNull(i), std::isnan(c.expected[i])) << "feature " << i;
        }
    }
}

TEST(AttributeColumn, LongsAndBooleansKeepEachFeaturesValueThroughCompaction)
{
    // Features 0, 2 and 4 stay and close up to 0, 1 and 2, so {1, 2, 3, 4, 5} becomes {1, 3, 5}.
    const std::vector<bool> keep = {true, false, true, false, true};
    const struct {
        const char* name;
        std::vector<long> longs;
        std::vector<long> kept;
    } cases[] = {
        {"one value", {9, 9, 9, 9, 9}, {9, 9, 9}},
        {"values that differ", {1, 2, 3, 4, 5}, {1, 3, 5}},
        {"a last value that differs", {9, 9, 9, 9, 5}, {9, 9, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeColumn longs(FieldDef{"N", moLong}, 9, 0);
        AttributeColumn flags(FieldDef{"B", moBoolean}, 1, 0);
        for (long value : c.longs) {
            longs.Append(value);
            // The flag is the parity of the long. The values 1 to 5 give alternating flags, of
            // which only true ones are kept; in the other two cases every flag is true from the
            // start.
            flags.Append(value % 2 == 1);
        }
        longs.Compact(keep);
        flags.Compact(keep);
        ASSERT_EQ(longs.Size(), c.kept.size());
        ASSERT_EQ(flags.Size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(longs.LongAt(i), c.kept[i]);
            EXPECT_EQ(flags.BoolAt(i), c.kept[i] % 2 == 1 ? 1 : 0);
        }
        // A column that held one value still takes a different one after compaction.
        longs.Append(-255L);
        // The append went to index 3, just past the three kept values, and this set changes index
        // 0. Indexes 1 and 2 must keep their values, even where all three were equal before.
        longs.Set(0, 77L);
        EXPECT_EQ(longs.LongAt(0), 77);
        EXPECT_EQ(longs.LongAt(c.kept.size()), -255);
        for (std::size_t i = 1; i < c.kept.size(); ++i)
            EXPECT_EQ(longs.LongAt(i), c.kept[i]);
    }
}

// Nulls appended at once are the nulls appended one by one: they read back alike, and each still
// takes a value of its own.
TEST(AttributeColumn, NullsAppendedAtOnceAreThoseAppendedOneByOne)
{
    // first fills feature 0 before the nulls arrive, and set later replaces one of those nulls.
    // The two values differ in each row, so the set cannot pass by repeating what the column
    // already holds.
    const struct {
        FieldDef def;
        AttributeValue first;
        AttributeValue set;
    } cases[] = {
        {FieldDef{"N", moLong}, AttributeValue(7L), AttributeValue(9L)},
        {FieldDef{"V", moDouble}, AttributeValue(1.5), AttributeValue(-2.25)},
        {FieldDef{"B", moBoolean}, AttributeValue(true), AttributeValue(false)},
        {FieldDef{"T", moString}, AttributeValue(CString("ab")), AttributeValue(CString("xyz"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.def.name.GetString());
        AttributeColumn atOnce(c.def, 10, 0);
        AttributeColumn oneByOne(c.def, 10, 0);
        for (AttributeColumn* column : {&atOnce, &oneByOne})
            column->Append(c.first);
        atOnce.AppendNulls(3);
        for (int i = 0; i < 3; ++i)
            oneByOne.AppendNull();
        // Appending zero nulls must add nothing: the size stays at one value plus three nulls.
        atOnce.AppendNulls(0);
        // Feature 2 is the middle one of the three nulls, so the nulls at 1 and 3 show whether a
        // neighbour was disturbed.
        for (AttributeColumn* column : {&atOnce, &oneByOne})
            column->Set(2, c.set);
        ASSERT_EQ(atOnce.Size(), 4u);
        ASSERT_EQ(oneByOne.Size(), 4u);
        for (std::size_t feature = 0; feature < 4; ++feature) {
            EXPECT_EQ(atOnce.Get(feature), oneByOne.Get(feature)) << feature;
            EXPECT_EQ(atOnce.IsNull(feature), oneByOne.IsNull(feature)) << feature;
        }
        EXPECT_FALSE(atOnce.IsNull(2));
    }
}
