#pragma once
// Evaluation of a where-clause's syntax tree over one row (internal to molib).

#include "molib/search/FieldValue.h"
#include "molib/search/IRowAccessor.h"

namespace whereclause {
struct ClauseNode;
struct Literal;
}  // namespace whereclause

namespace moLib {

enum class Truth { False, True, Unknown };

// Three-valued: comparisons with nulls or non-numbers are Unknown (rules in WhereClause.h).
// rows must have the field layout of the schema the tree was parsed against.
[[nodiscard]] Truth Evaluate(const whereclause::ClauseNode& node, const IRowAccessor& rows, std::size_t row);

// A constant of the tree as a field value; its text views the literal.
[[nodiscard]] FieldValue ValueOfLiteral(const whereclause::Literal& literal);

}  // namespace moLib
