#pragma once
// Compiles a where-clause syntax tree to an SQLite WHERE clause whose values are all bound:
// column names come from the table's schema, values only ever become parameters.

#include "basekit/db/SqlValue.h"

#include <string>
#include <vector>

namespace whereclause {
struct ClauseNode;
}
struct CellTable;

struct CompiledCondition {
    std::string where;  // empty for an empty condition
    std::vector<SqlValue> values;
};

// The tree's field indices are positions in table.columns. Every comparison, LIKE and IN must
// name a column on its left and values only elsewhere; anything else (a value against a value, a
// column against a column, a negated column) throws std::invalid_argument. Equality on a double
// column matches within half a unit of the sixth decimal, as "%f" prints.
CompiledCondition CompileToSql(const whereclause::ClauseNode& root, const CellTable& table);
