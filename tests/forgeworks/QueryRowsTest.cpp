// Rows held column by column read back as the database gave them, whatever mix of kinds a
// column holds and in whatever order its kinds come.

#include "forgeworks/query/QueryRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {
TEST(QueryRows, EveryValueReadsBackAsGiven)
{
    const SqlValue null;
    const std::int64_t big = std::int64_t{1} << 40;
    const std::int64_t smallest = std::numeric_limits<std::int32_t>::min();
    // By column: NULLs only; 32-bit integers; integers that outgrow 32 bits; doubles; texts (an
    // empty one is no NULL); a mix of kinds; NULLs before the first value.
    const std::vector<std::vector<SqlValue>> rows = {
        {null, std::int64_t{1}, std::int64_t{5}, 1.5, std::string("a"), std::int64_t{1}, null},
        {null, std::int64_t{-7}, big, null, std::string(), 2.5, null},
        {null, null, std::int64_t{-3}, -0.25, null, std::string("x"), std::int64_t{9}},
        {null, smallest, std::int64_t{2}, 1e300, std::string("东站"), null, big},
    };
    QueryRows table({"nulls", "small", "wide", "doubles", "texts", "mixed", "late"});
    for (const std::vector<SqlValue>& row : rows)
        table.AppendRow(row);
    ASSERT_EQ(table.RowCount(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << table.ColumnName(c));
            const SqlValue& given = rows[r][c];
            EXPECT_EQ(table.ValueAt(r, c), given);
            const QueryRows::Kind kind = table.KindAt(r, c);
            if (const auto* i = std::get_if<std::int64_t>(&given)) {
                ASSERT_EQ(kind, QueryRows::Kind::Integer);
                EXPECT_EQ(table.IntegerAt(r, c), *i);
            }
            else if (const auto* d = std::get_if<double>(&given)) {
                ASSERT_EQ(kind, QueryRows::Kind::Double);
                EXPECT_EQ(table.DoubleAt(r, c), *d);
            }
            else if (const auto* s = std::get_if<std::string>(&given)) {
                ASSERT_EQ(kind, QueryRows::Kind::Text);
                EXPECT_EQ(table.TextAt(r, c), *s);
            }
            else {
                EXPECT_EQ(kind, QueryRows::Kind::Null);
            }
        }
    }
    EXPECT_EQ(table.ColumnIndex("mixed"), 5);
    EXPECT_EQ(table.ColumnIndex("Mixed"), -1);
}
}  // namespace
