/*
 * Turns a condition text into a compiled WHERE clause in two steps: the shared parser builds a
 * clause tree, checking names through TableFields, and CompileToSql turns the tree into SQL for
 * the same table.
 */
#include "forgeworks/query/ConditionFilter.h"

#include "forgeworks/db/CellSchema.h"

#include "whereclause/ClauseParser.h"

#include <stdexcept>

namespace {
// The table's columns as the parser resolves names against them.
class TableFields : public whereclause::IClauseFields {
public:
    explicit TableFields(const CellTable& table) : m_table(table) {}

    int GetFieldCount() const override { return static_cast<int>(m_table.columns.size()); }
    std::string_view GetFieldName(int field) const override { return m_table.columns[static_cast<size_t>(field)].name; }

private:
    // Held by reference, so the adapter must not outlive the table; Compile uses it only as a
    // temporary during the parse.
    const CellTable& m_table;
};
}  // namespace

namespace ConditionFilter {
CompiledCondition Compile(std::string_view condition, const CellTable& table)
{
    if (whereclause::IsBlankClause(condition))
        return {};
    auto parsed = whereclause::ParseClause(condition, TableFields(table), {.lenientQuotes = true});
    // The parser returns either a reason text or a tree.
    if (const std::string* error = std::get_if<std::string>(&parsed))
        throw std::invalid_argument(*error);
    return CompileToSql(std::get<whereclause::ClauseNode>(parsed), table);
}
}  // namespace ConditionFilter
