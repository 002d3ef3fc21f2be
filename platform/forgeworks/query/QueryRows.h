#pragma once
// Rows of a query, held column by column in the narrowest form a column's values allow: nothing
// for a column of NULLs, 32-bit integers while every integer fits them (else 64-bit ones),
// doubles, texts in one blob; a column whose values are of several kinds keeps the values
// themselves. Every value reads back as the database gave it. Rows are appended while the rows
// are made; made, they are only read, and may be shared.

#include "basekit/db/SqlValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SqliteStatement;

class QueryRows {
public:
    enum class Kind { Null, Integer, Double, Text };

    explicit QueryRows(std::vector<std::string> columnNames);
    ~QueryRows();
    QueryRows(QueryRows&&) noexcept;
    QueryRows& operator=(QueryRows&&) noexcept;

    // Every row the statement gives, stepped to its end, with its column names.
    static std::shared_ptr<const QueryRows> ReadAll(SqliteStatement& statement);
    static QueryRows Read(SqliteStatement& statement);

    // The rows of every part one after the other, the parts' columns those of the first; each
    // part is emptied as it is taken.
    static std::shared_ptr<const QueryRows> Joined(std::vector<QueryRows> parts);

    // values: one per column.
    void AppendRow(const std::vector<SqlValue>& values);

    size_t RowCount() const { return m_rows; }
    size_t ColumnCount() const { return m_names.size(); }
    const std::string& ColumnName(size_t column) const { return m_names[column]; }
    // The column of that exact name, -1 when there is none.
    int ColumnIndex(std::string_view name) const;

    Kind KindAt(size_t row, size_t column) const;
    // The value of its kind: IntegerAt of an Integer value, and so on.
    std::int64_t IntegerAt(size_t row, size_t column) const;
    double DoubleAt(size_t row, size_t column) const;
    std::string_view TextAt(size_t row, size_t column) const;
    SqlValue ValueAt(size_t row, size_t column) const;

private:
    class Column;

    std::vector<std::string> m_names;
    std::vector<Column> m_columns;
    size_t m_rows = 0;
};
