/*
 * Feeds filter texts to ConditionFilter::Compile together with a table of the schema and checks
 * the WHERE text and the separate value list that come back, without running any SQL. The table
 * matters because a column name is accepted only if that table has it. The tests look at the text
 * produced, then at the values bound, then at texts that must throw std::invalid_argument, and
 * last at how deep the parentheses of very long chains go.
 */
#include "forgeworks/query/ConditionFilter.h"
#include "forgeworks/db/CellSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {
struct CompileCase {
    const char* condition;
    const char* where;
    size_t values;
};

// Values never reach the SQL text; columns come out in the schema's own spelling.
TEST(ConditionFilter, CompilesToBoundStatements)
{
    const CellTable& table = *CellSchema::FindCellTable(CellSchema::kCellTable);
    // A real column tested with = or <> becomes a distance test with two values, the number and a
    // tolerance, while > binds one. The character after ESCAPE is bound as well, so that LIKE also
    // counts two.
    const CompileCase cases[] = {
        {"", "", 0},
        {" \t", "", 0},
        {"CI = 12", "(\"CI\" = ?)", 1},
        {"ci=12 AND lac <> 3", "((\"CI\" = ?) AND (\"LAC\" <> ?))", 2},
        {"CI = 1 AND LAC != 2 AND CellName = 'x'", "((\"CI\" = ?) AND (\"LAC\" <> ?) AND (\"CellName\" = ?))", 3},
        {"Longitude = 121.470000", "(ABS(\"Longitude\" - ?) <= ?)", 2},
        {"Longitude <> 121", "(ABS(\"Longitude\" - ?) > ?)", 2},
        {"Longitude > 121", "(\"Longitude\" > ?)", 1},
        {" CI IN ( 1,2,3 ) ", "(\"CI\" IN (?, ?, ?))", 3},
        {"CI NOT IN (1)", "(\"CI\" NOT IN (?))", 1},
        {"NOT CI = 1 OR CI = 2 AND LAC = 3", "((NOT (\"CI\" = ?)) OR ((\"CI\" = ?) AND (\"LAC\" = ?)))", 3},
        {"[SiteName] LIKE 'a%'", "(\"SiteName\" LIKE ?)", 1},
        {"SiteName NOT LIKE 'a%'", "(\"SiteName\" NOT LIKE ?)", 1},
        {"SiteName LIKE '%a!%%' ESCAPE '!'", "(\"SiteName\" LIKE ? ESCAPE ?)", 2},
        {"SiteName = 'DROP TABLE x'", "(\"SiteName\" = ?)", 1},
    };
    for (const CompileCase& c : cases) {
        const CompiledCondition compiled = ConditionFilter::Compile(c.condition, table);
        EXPECT_EQ(compiled.where, c.where) << c.condition;
        EXPECT_EQ(compiled.values.size(), c.values) << c.condition;
    }
}

struct LiteralCase {
    const char* condition;
    SqlValue value;
};

// Quotes are read leniently: callers format names into '%s' without doubling them.
TEST(ConditionFilter, BindsLiteralsAsWritten)
{
    const CellTable& table = *CellSchema::FindCellTable(CellSchema::kCellTable);
    // In 'it's' AND CI = 1 the quote before s stays text and the one before AND ends the literal.
    // CI binds a std::int64_t, Latitude a double.
    const LiteralCase cases[] = {
        {"SiteName = 'O'Brien'", std::string("O'Brien")},
        {"SiteName = 'a''b'", std::string("a'b")},
        {"SiteName = 'it's' AND CI = 1", std::string("it's")},
        {"SiteName = 'x) OR (1'", std::string("x) OR (1")},
        {"SiteName = '北区'", std::string("北区")},
        {"CI = -255", std::int64_t{-255}},
        {"Latitude = 31.230000", 31.23},
        {"Latitude = +1e-3", 1e-3},
    };
    for (const LiteralCase& c : cases) {
        const CompiledCondition compiled = ConditionFilter::Compile(c.condition, table);
        // front() on an empty vector is undefined, so this has to stop the test first.
        ASSERT_FALSE(compiled.values.empty()) << c.condition;
        EXPECT_EQ(compiled.values.front(), c.value) << c.condition;
    }
}

TEST(ConditionFilter, RefusesWhatIsNoFilter)
{
    // The GSM table makes UARFCN = 1 a refusal; the column belongs to kCellTable.
    const CellTable& table = *CellSchema::FindCellTable(CellSchema::kGsmCellTable);
    for (const char* text :
         {"CI",          "CI =",       "= 1",        "CI = 1 AND", "(CI = 1",    "CI = 1)",   "CI == 1",
          "CI = x",      "CI = 0x10",  "CI IN (1,)", "CI LIKE 5",  "CI NOT = 1", "CI = 1; x", "UARFCN = 1",
          "\"CI = 1",    "CI = 1e999", "1 = 1",      "1 = CI",     "CI = LAC",   "-CI = 1",   "CI IN (1, LAC)",
          "'x' LIKE 'x'"}) {
        EXPECT_THROW(ConditionFilter::Compile(text, table), std::invalid_argument) << text;
    }
    // The term inside is valid and the parentheses balance, so only the depth of 201 can be the
    // reason for refusal.
    const std::string deep = std::string(201, '(') + "CI = 1" + std::string(201, ')');
    EXPECT_THROW(ConditionFilter::Compile(deep, table), std::invalid_argument);
}

// A chain compiled as nested pairs would nest as deep as it is long; it comes out flat, every
// value bound. (DBMapperTest runs a long chain through SQLite itself.)
TEST(ConditionFilter, CompilesLongChainsFlatAndShallow)
{
    const CellTable& table = *CellSchema::FindCellTable(CellSchema::kCellTable);
    for (const size_t terms : {30000u, 100000u}) {
        std::string chain = "CI = 0";
        // Gives CI = 0 OR CI = 1 OR LAC = 2 and so on: the values run from 0 to terms - 1, so
        // 30000 terms end in 29999.
        for (size_t i = 1; i < terms; ++i)
            chain += (i % 2 ? " OR CI = " : " OR LAC = ") + std::to_string(i);
        const CompiledCondition compiled = ConditionFilter::Compile(chain, table);
        ASSERT_EQ(compiled.values.size(), terms);
        EXPECT_EQ(static_cast<size_t>(std::count(compiled.where.begin(), compiled.where.end(), '?')), terms);
        EXPECT_EQ(compiled.values.back(), SqlValue(static_cast<std::int64_t>(terms - 1)));
        int depth = 0;
        int deepest = 0;
        for (const char c : compiled.where) {
            // For ((a) OR (b)) the depth runs 1, 2, 1, 2, 1, 0: deepest is 2, and ending at 0
            // means balanced.
            depth += c == '(' ? 1 : (c == ')' ? -1 : 0);
            deepest = std::max(deepest, depth);
        }
        EXPECT_EQ(depth, 0);
        EXPECT_LE(deepest, 4) << terms;  // three levels of groups, then the terms' own
    }
}
}  // namespace
