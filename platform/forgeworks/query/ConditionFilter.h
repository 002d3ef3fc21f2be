#pragma once
// The condition texts that callers hand to the data mapper ("CI = 12 AND
// LAC = 3", "SiteName = 'x' AND Longitude = 121.5 AND Latitude = 31.2",
// " CI IN ( 1,2 ) ") are parsed into this structured filter over column names
// and literal values, and compiled to a WHERE clause with bound values.
// Nothing of the text reaches SQL except through the compiler.
//
// Grammar: or := and (OR and)*; and := not (AND not)*; not := NOT not | primary;
// primary := '(' or ')' | column op literal | column [NOT] IN '(' literal, ... ')'
//          | column [NOT] LIKE string; op := = <> != < > <= >=.
// A string literal may double its quotes; a single quote inside it that is not
// followed by AND, OR, ')', ',' or the end is taken as part of the text, so a
// site name with a quote formatted into '%s' still matches literally.

#include "basekit/db/SqlValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CellTable;

struct ConditionNode
{
    enum class Kind { And, Or, Not, Compare, In, NotIn, Like, NotLike };
    Kind kind = Kind::Compare;
    std::string column;
    std::string op;                // for Compare
    std::vector<SqlValue> values;  // one for Compare and Like, the list for In
    std::vector<ConditionNode> children;
};

struct CompiledCondition
{
    std::string where;  // empty for an empty condition
    std::vector<SqlValue> values;
};

namespace ConditionFilter
{
// Empty optional for an empty text; throws std::invalid_argument with the reason otherwise.
std::optional<ConditionNode> Parse(std::string_view text);
// Columns must be the table's (names compared ignoring case); equality on a
// double column matches within half a unit of the sixth decimal, as "%f" prints.
// Throws std::invalid_argument for a column the table does not have.
CompiledCondition Compile(const std::optional<ConditionNode>& condition, const CellTable& table);
}
