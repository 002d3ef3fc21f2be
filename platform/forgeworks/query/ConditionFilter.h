#pragma once
// The condition texts that callers hand to the data mapper ("CI = 12 AND
// LAC = 3", "SiteName = 'x' AND Longitude = 121.5 AND Latitude = 31.2",
// " CI IN ( 1,2 ) ") are parsed by the shared where-clause parser against the
// cell table's columns and compiled to a WHERE clause with bound values.
// Nothing of the text reaches SQL except through the compiler.
//
// Callers format names into '%s' without doubling their quotes, so quotes are
// read leniently: a single quote inside a text that is not followed by AND, OR,
// ')', ',' or the end is part of the text, and a site name with a quote still
// matches literally. Doubled quotes stand for one quote as usual.

#include "forgeworks/query/SqlWhereCompiler.h"

#include <string_view>

struct CellTable;

namespace ConditionFilter {
// An empty where for a blank condition. Columns must be the table's (names
// compared ignoring case); throws std::invalid_argument with the reason for a
// text that is no such condition.
CompiledCondition Compile(std::string_view condition, const CellTable& table);
}  // namespace ConditionFilter
