#include "basekit/db/SqliteTransaction.h"

#include "basekit/db/SqliteConnection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Kind kind) : m_connection(connection)
{
    m_connection.ExecuteFixed(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_committed)
        return;
    try {
        m_connection.ExecuteFixed("ROLLBACK");
    }
    catch (...) {
        // Nothing is left to undo when SQLite already rolled the transaction back itself.
    }
}

void SqliteTransaction::Commit()
{
    m_connection.ExecuteFixed("COMMIT");
    m_committed = true;
}
