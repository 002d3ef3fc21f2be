/*
 * Supplies query subjects with cell rows in two ways: by running a statement, or by copying from a
 * table already held in memory. For the second, TableCellRows finds a row by binary search and
 * JoinedCellRows puts a caller's own values before that row's. Columns are fixed at construction,
 * Append adds rows, and Into hands everything over, so it must come last.
 */
#include "forgeworks/mapper/CellRows.h"

#include "basekit/db/SqliteStatement.h"
#include "forgeworks/db/CellSchema.h"

#include <algorithm>

namespace {
// The schema is asked for the bare name; the prefix goes only into the result. A name the schema
// lacks, such as an alias, counts as numeric.
CQuerySubject::Column ColumnOf(const std::string& name, const CellTable& table, const std::string& prefix = "")
{
    const CellColumn* column = table.FindColumn(name);
    return {prefix + name, !column || column->kind != ColumnKind::Text};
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
    // Columns are taken before the first step, so a result without rows still has its headings.
    for (int i = 0; i < statement.ColumnCount(); ++i)
        result.columns.push_back(ColumnOf(statement.ColumnName(i), table));
    while (statement.Step())
        result.rows.push_back(RowOf(statement));
    return result;
}

// The column look-up goes through m_rows because rows has been moved from by then; it relies on
// m_rows being declared first. The table is held by reference and must outlive this object.
TableCellRows::TableCellRows(std::shared_ptr<const QueryRows> rows, const CellTable& table)
    : m_rows(std::move(rows)), m_table(table), m_synIndexColumn(m_rows->ColumnIndex("CellSynIndex"))
{}

std::vector<CQuerySubject::Column> TableCellRows::Columns(const std::string& prefix) const
{
    std::vector<CQuerySubject::Column> columns;
    for (std::size_t i = 0; i < m_rows->ColumnCount(); ++i)
        columns.push_back(ColumnOf(m_rows->ColumnName(i), m_table, prefix));
    return columns;
}

// Finds the first row whose index is not below synIndex. With indexes 2, 5, 9 and a search for 5,
// row 1 is not below, row 0 is, and the search ends at row 1.
std::optional<std::uint32_t> TableCellRows::RowOf(int synIndex) const
{
    if (m_synIndexColumn < 0)
        return std::nullopt;
    const auto column = static_cast<std::size_t>(m_synIndexColumn);
    // CellSynIndex is the table's integer key: the rows stand in its order.
    const auto indexAt = [&](std::size_t row) {
        return m_rows->KindAt(row, column) == QueryRows::Kind::Integer ? m_rows->IntegerAt(row, column)
                                                                       : std::int64_t{-1};
    };
    std::size_t first = 0;
    std::size_t count = m_rows->RowCount();
    while (count > 0) {
        const std::size_t half = count / 2;
        if (indexAt(first + half) < synIndex) {
            first += half + 1;
            count -= half + 1;
        }
        else
            count = half;
    }
    // The end test must come first, as indexAt would otherwise read past the last row.
    if (first == m_rows->RowCount() || indexAt(first) != synIndex)
        return std::nullopt;
    return static_cast<std::uint32_t>(first);
}

void TableCellRows::AppendValues(std::uint32_t row, std::vector<SqlValue>& values) const
{
    for (std::size_t column = 0; column < m_rows->ColumnCount(); ++column)
        values.push_back(m_rows->ValueAt(row, column));
}

// Only a reference to cells is kept, so it must outlive this object.
JoinedCellRows::JoinedCellRows(std::vector<CQuerySubject::Column> own, const TableCellRows& cells,
                               const std::string& prefix, bool withCells)
    : m_cells(cells), m_columns(std::move(own))
{
    if (withCells) {
        const std::vector<CQuerySubject::Column> columns = cells.Columns(prefix);
        m_columns.insert(m_columns.end(), columns.begin(), columns.end());
    }
    std::vector<std::string> names;
    for (const CQuerySubject::Column& column : m_columns)
        names.push_back(column.name);
    m_rows = std::make_shared<QueryRows>(std::move(names));
    m_values.reserve(m_columns.size());
}

// Own values precede the cell's, in the order of the columns. m_values is reused so that its
// storage serves each row.
void JoinedCellRows::Append(const std::vector<SqlValue>& own, std::uint32_t cellRow)
{
    m_values.assign(own.begin(), own.end());
    m_cells.AppendValues(cellRow, m_values);
    m_rows->AppendRow(m_values);
}

void JoinedCellRows::Into(CQuerySubject& subject)
{
    subject.SetRows(std::move(m_columns), std::move(m_rows));
}
