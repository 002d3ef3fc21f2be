#include "MemoryTable.h"

#include "molib/search/WhereClause.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using moLib::FieldValue;
using moLib::FieldValueType;
using moLib::WhereClause;

MemoryTable CellTable()
{
    MemoryTable table({"MessageID", "CI", "LAC", "CellName", "SiteName", "RSCP", "Flag", "Note", "NumText"});
    using F = FieldValue;
    table.AddRow({F::Long(1), F::Long(100), F::Long(7), F::Text("BJ_Haidian_1"), F::Text("海淀站"), F::Double(-85.5), F::Bool(true), F::Null(), F::Text(" 12.5 ")});
    table.AddRow({F::Long(2), F::Long(101), F::Long(7), F::Text("BJ_Haidian_2"), F::Text("海淀站"), F::Double(-92.0), F::Bool(false), F::Text("O'Brien"), F::Text("abc")});
    table.AddRow({F::Long(3), F::Long(200), F::Long(8), F::Text("北京西站_3"), F::Text("西站"), F::Double(-70.25), F::Bool(true), F::Text("x"), F::Text("7")});
    table.AddRow({F::Long(4), F::Long(100), F::Long(8), F::Text("bj_chaoyang"), F::Text("朝阳"), F::Null(), F::Bool(false), F::Text(""), F::Text("-3e2")});
    return table;
}

std::vector<std::size_t> MatchingRows(const MemoryTable& table, const WhereClause& clause)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < table.GetRowCount(); ++row) {
        if (clause.Matches(table, row))
            rows.push_back(row);
    }
    return rows;
}

TEST(WhereClauseTest, EvaluatesEveryFormAsATable)
{
    const MemoryTable table = CellTable();
    const struct {
        const char* clause;
        std::vector<std::size_t> rows;
    } cases[] = {
        {"MessageID = 2", {1}},
        {"messageid=2", {1}},
        {"MessageID <> 2", {0, 2, 3}},
        {"MessageID != 2", {0, 2, 3}},
        {"RSCP < -80", {0, 1}},  // the null RSCP of row 3 matches no comparison
        {"RSCP >= -85.5", {0, 2}},
        {"RSCP <= -85.5", {0, 1}},
        {"RSCP > -1e2", {0, 1, 2}},
        {"RSCP = -.7025E+2", {2}},
        {"MessageID = 2.0", {1}},
        {"CI = 100 AND LAC = 8", {3}},
        {"CI = 100 OR CI = 200 AND LAC = 7", {0, 3}},  // AND binds first
        {"(CI = 100 OR CI = 200) AND LAC = 8", {2, 3}},
        {"mESSAGEid = 4 and ci = 100", {3}},
        {"NOT CI = 100", {1, 2}},
        {"NOT NOT CI = 100", {0, 3}},
        {"NOT (RSCP < -80)", {2}},  // NOT of an unknown is no match
        {"CellName LIKE '%Haidian%' OR SiteName LIKE '%海淀%'", {0, 1}},
        {"CellName LIKE 'BJ_Haidian__'", {0, 1}},
        {"CellName LIKE 'bj%'", {3}},  // case-sensitive
        {"CellName LIKE '北京_站%'", {2}},  // _ is one whole character
        {"CellName LIKE '%'", {0, 1, 2, 3}},
        {"CellName LIKE '%_3'", {2}},
        {"CellName NOT LIKE '%Haidian%'", {2, 3}},
        {"CI LIKE '10%'", {0, 1, 3}},  // a number through its text
        // An escaped %, _ or escape matches only itself.
        {"CellName LIKE '%n\\_%' ESCAPE '\\'", {0, 1}},
        {"CellName LIKE '%n\\__' ESCAPE '\\'", {0, 1}},
        {"CellName LIKE 'BJ!_Haidian!_2' escape '!'", {1}},
        {"CellName LIKE '%!%%' ESCAPE '!'", {}},
        {"Note LIKE 'O''%' ESCAPE '!'", {1}},
        {"CellName LIKE '%西站!_3' ESCAPE '!'", {2}},
        {"CellName LIKE 'bj!_c%' ESCAPE '!' AND CI = 100", {3}},
        {"SiteName = '海淀站'", {0, 1}},
        {"Note = 'O''Brien'", {1}},
        {"Note <> ''", {1, 2}},
        {"MessageID IN (1, 3, 5)", {0, 2}},
        {"MessageID NOT IN (1, 3)", {1, 3}},
        {"CellName IN ('bj_chaoyang', 'x')", {3}},
        {"NumText = 12.5", {0}},  // a text read as a number; 'abc' matches nothing
        {"NumText < 0", {3}},
        {"CI = '100'", {0, 3}},
        {"Flag = 1", {0, 2}},
        {"-MessageID = -2", {1}},
        {"[CellName] = 'bj_chaoyang'", {3}},
        {"\"CellName\" = 'bj_chaoyang'", {3}},
        {"MessageID < CI", {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        const WhereClause clause = WhereClause::Compile(c.clause, table);
        ASSERT_TRUE(clause.IsValid()) << c.clause << ": " << clause.GetError();
        EXPECT_EQ(MatchingRows(table, clause), c.rows) << c.clause;
    }
}

TEST(WhereClauseTest, RefusesBadTextWithPositionAndExpectation)
{
    const MemoryTable table = CellTable();
    const struct {
        std::string clause;
        const char* error;
    } cases[] = {
        {"", "empty expression"},
        {"   ", "empty expression"},
        {"MessageID =", "position 12: expected a field name, number or quoted text, found end of expression"},
        {"MessageID = 'abc", "position 13: text has no closing '"},
        {"[MessageID = 1", "position 1: field name has no closing ]"},
        {"Foo = 1", "position 1: unknown field 'Foo'"},
        {"MessageID = 1 AND", "position 18: expected a field name, number or quoted text, found end of expression"},
        {"(MessageID = 1", "position 15: expected ')', found end of expression"},
        {"MessageID 1", "position 11: expected a comparison operator, LIKE or IN, found '1'"},
        {"MessageID = 1)", "position 14: expected AND, OR or the end of the expression, found ')'"},
        {"CellName LIKE 5", "position 15: expected a quoted pattern after LIKE, found '5'"},
        {"CellName NOT = 'x'", "position 14: expected LIKE or IN after NOT, found '='"},
        {"CellName LIKE 'a' ESCAPE 5", "position 26: expected a quoted character after ESCAPE, found '5'"},
        {"CellName LIKE 'a' ESCAPE '!!'", "position 26: ESCAPE takes one ASCII character"},
        {"CellName LIKE 'a' ESCAPE '站'", "position 26: ESCAPE takes one ASCII character"},
        {"CellName LIKE 'a!' ESCAPE '!'", "position 27: the LIKE pattern ends with its escape character"},
        {"MessageID IN 1", "position 14: expected '(' after IN, found '1'"},
        {"MessageID IN (1 2)", "position 17: expected ',' or ')' in the IN list, found '2'"},
        {"MessageID = 1e999", "position 13: number 1e999 is out of range"},
        {"MessageID = 12abc", "position 15: unexpected character 'a' in a number"},
        {"MessageID # 1", "position 11: unexpected character '#'"},
        {"MessageID = -'x'", "position 14: expected a number or field after '-', found text 'x'"},
        {"AND = 1", "position 1: expected a field name, number or quoted text, found 'AND'"},
        {std::string(5000, '(') + "MessageID = 1", "position 201: expression nested more than 200 levels deep"},
    };
    for (const auto& c : cases) {
        const WhereClause clause = WhereClause::Compile(c.clause, table);
        EXPECT_FALSE(clause.IsValid()) << c.clause;
        EXPECT_EQ(clause.GetError(), c.error) << c.clause;
        EXPECT_TRUE(MatchingRows(table, clause).empty()) << c.clause;
    }
    EXPECT_FALSE(WhereClause().Matches(table, 0));
}

TEST(WhereClauseTest, DeepNestingIsRefusedAndLongChainsStayFlat)
{
    const MemoryTable table = CellTable();
    std::string nots;
    for (int i = 0; i < 100000; ++i)
        nots += "NOT ";
    EXPECT_FALSE(WhereClause::Compile(nots + "CI = 1", table).IsValid());

    const std::string nested = std::string(WhereClause::kMaxDepth, '(') + "CI = 200" + std::string(WhereClause::kMaxDepth, ')');
    EXPECT_EQ(MatchingRows(table, WhereClause::Compile(nested, table)), (std::vector<std::size_t>{2}));

    for (const int terms : {30000, 100000}) {
        std::string anyOf = "MessageID = 0";
        std::string allOf = "MessageID <> 0";
        for (int i = 0; i < terms; ++i) {
            anyOf += " OR MessageID = " + std::to_string(i + 10);
            allOf += " AND MessageID <> " + std::to_string(i + 10);
        }
        anyOf += " OR MessageID = 4";
        allOf += " AND MessageID <> 4";
        EXPECT_EQ(MatchingRows(table, WhereClause::Compile(anyOf, table)), (std::vector<std::size_t>{3})) << terms;
        EXPECT_EQ(MatchingRows(table, WhereClause::Compile(allOf, table)), (std::vector<std::size_t>{0, 1, 2})) << terms;
    }
}

TEST(WhereClauseTest, ReportsTheEqualityAHashIndexCanAnswer)
{
    const MemoryTable table = CellTable();
    // The equality's text belongs to its clause: keep the clause while the answer is read.
    WhereClause clause;
    const auto equality = [&](const char* text) {
        clause = WhereClause::Compile(text, table);
        return clause.GetRequiredEquality();
    };

    auto e = equality("MessageID = 5");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, 0);
    EXPECT_EQ(e->value.type, FieldValueType::Long);
    EXPECT_EQ(e->value.longValue, 5);
    EXPECT_TRUE(e->wholeClause);

    e = equality("-7 = lac");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, 2);
    EXPECT_EQ(e->value.longValue, -7);

    e = equality("RSCP > 1 AND CellName = '北京' AND CI = 3");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->field, 3);
    EXPECT_EQ(e->value.text, "北京");
    EXPECT_FALSE(e->wholeClause);

    for (const char* none : {"CI = 1 OR LAC = 2", "CI < 1", "-CI = 1", "CI = LAC", "NOT CI = 1", "CI = 1 +"})
        EXPECT_FALSE(equality(none)) << none;
}

} // namespace
