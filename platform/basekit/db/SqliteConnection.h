#pragma once
// One open SQLite database file, the only owner of an SQLite connection in the system.
// Statements (SqliteStatement) and transactions (SqliteTransaction) borrow it. While
// another connection holds a lock on the file, a statement waits up to the busy timeout
// before it fails with "database is locked", so a read during a cell-table import waits
// for the import's commit.

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

// Why a database file cannot be opened: damaged (not an SQLite database, truncated, a
// malformed schema), or not readable now (no permission, locked past the busy timeout).
// what() is "<path>: <SQLite's message>".
class SqliteOpenError : public std::runtime_error {
public:
    SqliteOpenError(const std::string& path, const std::string& reason, bool damaged)
        : std::runtime_error(path + ": " + reason), m_reason(reason), m_damaged(damaged)
    {}
    const std::string& Reason() const { return m_reason; }  // SQLite's message
    bool IsDamaged() const { return m_damaged; }

private:
    std::string m_reason;
    bool m_damaged;
};

class SqliteConnection {
public:
    enum class OpenMode {
        ReadOnly,
        ReadWrite,  // the file must exist
        Create,  // made empty when absent
        // Read-only, for one thread alone: SQLite then takes no lock of its own per call, which
        // reading many values pays for.
        ReadOnlyOneThread,
    };
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{5000};

    // Reads the file's header and schema at once, so that a file that is no database, or a
    // damaged one, is refused here instead of by a later statement; writes nothing. Throws
    // SqliteOpenError when the file cannot be opened or read. ":memory:" opens an empty
    // database in memory.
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
    // A transaction is open (begun and not yet ended).
    bool InTransaction() const;

private:
    friend class SqliteStatement;
    sqlite3* Handle() const { return m_db; }

    sqlite3* m_db = nullptr;
};
