/*
 * Keeps rows of field values in vectors and hands them out through the row accessor interface.
 * Field names are fixed at construction; rows are numbered from 0 in the order added.
 */
#pragma once
// A small in-memory table for where-clause tests.

#include "molib/search/IRowAccessor.h"

#include <string>
#include <vector>

class MemoryTable : public moLib::IRowAccessor {
public:
    explicit MemoryTable(std::vector<std::string> fields) : m_fields(std::move(fields)) {}

    // Texts given by the caller must outlive the table.
    void AddRow(std::vector<moLib::FieldValue> row) { m_rows.push_back(std::move(row)); }
    [[nodiscard]] std::size_t GetRowCount() const { return m_rows.size(); }

    int GetFieldCount() const override { return static_cast<int>(m_fields.size()); }
    std::string_view GetFieldName(int field) const override { return m_fields[static_cast<std::size_t>(field)]; }
    moLib::FieldValue GetValue(std::size_t row, int field) const override
    {
        // Neither index is checked: row must be below GetRowCount() and field within the row's own
        // length.
        return m_rows[row][static_cast<std::size_t>(field)];
    }

private:
    std::vector<std::string> m_fields;
    std::vector<std::vector<moLib::FieldValue>> m_rows;
};
