#include "forgeworks/mapper/CellRows.h"

#include "basekit/db/SqliteStatement.h"
#include "forgeworks/db/CellSchema.h"

#include <algorithm>

namespace {
// Values bound to one statement of the look-up by CellSynIndex, well below SQLite's limit.
constexpr std::size_t kIndexesPerStatement = 500;

std::vector<CQuerySubject::Column> ColumnsOf(const SqliteStatement& statement, const CellTable& table)
{
    std::vector<CQuerySubject::Column> columns;
    for (int i = 0; i < statement.ColumnCount(); ++i) {
        const CellColumn* column = table.FindColumn(statement.ColumnName(i));
        columns.push_back({statement.ColumnName(i), !column || column->kind != ColumnKind::Text});
    }
    return columns;
}

std::vector<SqlValue> RowOf(const SqliteStatement& statement)
{
    std::vector<SqlValue> row;
    row.reserve(static_cast<std::size_t>(statement.ColumnCount()));
    for (int i = 0; i < statement.ColumnCount(); ++i)
        row.push_back(statement.Column(i));
    return row;
}
}  // namespace

CellRows ReadCellRows(const SqliteConnection& db, const CellTable& table, const std::string& sql,
                      const std::vector<SqlValue>& values)
{
    SqliteStatement statement(db, sql);
    statement.BindAll(values);
    CellRows result;
    result.columns = ColumnsOf(statement, table);
    while (statement.Step())
        result.rows.push_back(RowOf(statement));
    return result;
}

CellRowsByIndex ReadCellRowsBySynIndex(const SqliteConnection& db, const CellTable& table, std::vector<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    CellRowsByIndex result;
    const std::string select = std::string("SELECT * FROM ") + table.name;
    int key = -1;  // the column of CellSynIndex
    for (std::size_t first = 0; first < indexes.size(); first += kIndexesPerStatement) {
        const std::size_t count = std::min(kIndexesPerStatement, indexes.size() - first);
        std::string sql = select + " WHERE CellSynIndex IN (?";
        for (std::size_t i = 1; i < count; ++i)
            sql += ", ?";
        SqliteStatement statement(db, sql + ")");
        std::vector<SqlValue> values;
        for (std::size_t i = 0; i < count; ++i)
            values.emplace_back(std::int64_t{indexes[first + i]});
        statement.BindAll(values);
        if (result.columns.empty()) {
            result.columns = ColumnsOf(statement, table);
            const auto column = std::find_if(result.columns.begin(), result.columns.end(),
                                             [](const CQuerySubject::Column& c) { return c.name == "CellSynIndex"; });
            key = static_cast<int>(column - result.columns.begin());
        }
        while (statement.Step())
            result.rows.emplace(static_cast<int>(statement.ColumnInt(key)), RowOf(statement));
    }
    return result;
}
