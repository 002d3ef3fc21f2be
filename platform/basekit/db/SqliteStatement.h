#pragma once
// A prepared SQLite statement on a connection that outlives it, finalized when it goes
// out of scope. Values never enter the SQL text: every caller binds them by position.
// Failures of SQLite throw std::runtime_error with its message.

#include "basekit/db/SqlValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SqliteConnection;
struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds values to the parameters 1..n in order.
    void BindAll(const std::vector<SqlValue>& values);
    void Bind(int index, const SqlValue& value);

    // True while a row is available.
    bool Step();
    // Back before the first row, with no values bound.
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    std::string ColumnDeclaredType(int column) const;
    bool IsNull(int column) const;
    SqlValue Column(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    // Numbers as SQLite writes them; empty for NULL.
    std::string ColumnText(int column) const;
    // What Column gives, for readers of many rows that make no SqlValue of each value: its kind
    // (a blob is a text), and a text without a copy, valid until the next Step or Reset.
    enum class Kind { Null, Integer, Double, Text };
    Kind ColumnKind(int column) const;
    std::string_view ColumnTextView(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};
