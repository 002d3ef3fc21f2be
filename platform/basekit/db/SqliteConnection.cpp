#include "basekit/db/SqliteConnection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace
{
int OpenFlags(SqliteConnection::OpenMode mode)
{
    switch (mode) {
    case SqliteConnection::OpenMode::ReadOnly: return SQLITE_OPEN_READONLY;
    case SqliteConnection::OpenMode::ReadWrite: return SQLITE_OPEN_READWRITE;
    case SqliteConnection::OpenMode::Create: break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}
}

SqliteConnection::SqliteConnection(const std::string& path, OpenMode mode, std::chrono::milliseconds busyTimeout)
{
    if (sqlite3_open_v2(path.c_str(), &m_db, OpenFlags(mode), nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error(path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, static_cast<int>(busyTimeout.count()));
}

// A statement still open keeps the connection until it is finalized.
SqliteConnection::~SqliteConnection() { sqlite3_close_v2(m_db); }

void SqliteConnection::ExecuteFixed(std::string_view sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

int SqliteConnection::Changes() const { return sqlite3_changes(m_db); }
