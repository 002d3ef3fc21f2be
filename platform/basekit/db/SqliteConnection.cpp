#include "basekit/db/SqliteConnection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
int OpenFlags(SqliteConnection::OpenMode mode)
{
    switch (mode) {
    case SqliteConnection::OpenMode::ReadOnly: return SQLITE_OPEN_READONLY;
    case SqliteConnection::OpenMode::ReadOnlyOneThread: return SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    case SqliteConnection::OpenMode::ReadWrite: return SQLITE_OPEN_READWRITE;
    case SqliteConnection::OpenMode::Create: break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}
}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, OpenMode mode, std::chrono::milliseconds busyTimeout)
{
    int rc = sqlite3_open_v2(path.c_str(), &m_db, OpenFlags(mode), nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, static_cast<int>(busyTimeout.count()));
        // SQLite reads nothing when it opens a file. Reading the schema checks the header
        // (a file that is no database), the page count against the file's size (a truncated
        // one) and the schema itself; it costs the first page and the schema's pages.
        rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        const int code = m_db ? sqlite3_errcode(m_db) : SQLITE_NOMEM;
        sqlite3_close(m_db);
        throw SqliteOpenError(path, message, code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
    }
}

// A statement still open keeps the connection until it is finalized.
SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(m_db);
}

void SqliteConnection::ExecuteFixed(std::string_view sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

int SqliteConnection::Changes() const
{
    return sqlite3_changes(m_db);
}

bool SqliteConnection::InTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}
