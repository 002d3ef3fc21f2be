#pragma once
// One open SQLite database file, the only owner of an SQLite connection in the system.
// Statements (SqliteStatement) and transactions (SqliteTransaction) borrow it. While
// another connection holds a lock on the file, a statement waits up to the busy timeout
// before it fails with "database is locked", so a read during a cell-table import waits
// for the import's commit.

#include <chrono>
#include <string>
#include <string_view>

struct sqlite3;

class SqliteConnection
{
public:
    enum class OpenMode
    {
        ReadOnly,
        ReadWrite,  // the file must exist
        Create,     // made empty when absent
    };
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    // Throws std::runtime_error "<path>: <SQLite's message>" when the file cannot be opened.
    // ":memory:" opens an empty database in memory.
    SqliteConnection(const std::string& path, OpenMode mode,
                     std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs fixed SQL text of our own (schema, transactions); never outside values.
    // Throws std::runtime_error with SQLite's message.
    void ExecuteFixed(std::string_view sql);
    // Rows changed by the last statement.
    int Changes() const;

private:
    friend class SqliteStatement;
    sqlite3* Handle() const { return m_db; }

    sqlite3* m_db = nullptr;
};
