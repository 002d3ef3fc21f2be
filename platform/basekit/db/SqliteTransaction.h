#pragma once
// A transaction on a SqliteConnection, begun by the constructor: it commits on Commit()
// and rolls back when it is left without one (a return or an exception on the way).

#include <string_view>

class SqliteConnection;

class SqliteTransaction {
public:
    enum class Kind {
        // Locks are taken as the statements need them: for transactions that mostly read,
        // such as a schema set-up that finds its tables already made.
        Deferred,
        // The write lock is taken at once, so two writers wait for each other on the busy
        // timeout; a deferred writer that finds another one mid-write fails at once instead.
        Write,
    };

    SqliteTransaction(SqliteConnection& connection, Kind kind);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Throws std::runtime_error when the commit fails; the destructor then rolls back.
    void Commit();

private:
    SqliteConnection& m_connection;
    bool m_committed = false;
};
