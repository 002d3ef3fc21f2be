#pragma once
// Rows of a cell table for a query subject: those a statement reads, or those of a table the
// mapper keeps read whole, found by CellSynIndex; columns numeric unless the schema says text.

#include "forgeworks/query/CQuerySubject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SqliteConnection;
struct CellTable;

struct CellRows {
    std::vector<CQuerySubject::Column> columns;
    std::vector<std::vector<SqlValue>> rows;
};

// The rows of sql (a SELECT of the table's rows) with values bound in order. Failures of the
// database throw std::runtime_error.
CellRows ReadCellRows(const SqliteConnection& db, const CellTable& table, const std::string& sql,
                      const std::vector<SqlValue>& values);

// Every row of a cell table in CellSynIndex order, as the mapper keeps them read.
class TableCellRows {
public:
    TableCellRows(std::shared_ptr<const QueryRows> rows, const CellTable& table);

    [[nodiscard]] const std::shared_ptr<const QueryRows>& Rows() const { return m_rows; }
    // The subject's columns of the rows, each name after prefix.
    [[nodiscard]] std::vector<CQuerySubject::Column> Columns(const std::string& prefix = "") const;
    // The row of the cell of that CellSynIndex; none when no row has it.
    [[nodiscard]] std::optional<std::uint32_t> RowOf(int synIndex) const;
    // The values of the row, after those values has.
    void AppendValues(std::uint32_t row, std::vector<SqlValue>& values) const;

private:
    std::shared_ptr<const QueryRows> m_rows;
    const CellTable& m_table;
    int m_synIndexColumn;
};

// Rows of a few values of their own followed by the values of a row of a table of cells, made one
// by one into a subject's rows.
class JoinedCellRows {
public:
    // The own columns first; the cells' columns follow under prefix, when withCells.
    JoinedCellRows(std::vector<CQuerySubject::Column> own, const TableCellRows& cells, const std::string& prefix,
                   bool withCells);

    // own: one value per own column.
    void Append(const std::vector<SqlValue>& own, std::uint32_t cellRow);
    // The rows made, into the subject; nothing is left here.
    void Into(CQuerySubject& subject);

private:
    const TableCellRows& m_cells;
    std::vector<CQuerySubject::Column> m_columns;
    std::shared_ptr<QueryRows> m_rows;
    std::vector<SqlValue> m_values;
};
