/*
 * Compiles one SQL text, runs it row by row and converts between SqlValue and SQLite's own values.
 * Values are bound first, Step then moves to the next row, the column readers look at that row,
 * and Reset makes the statement ready for new values. Preparing, binding and stepping throw on
 * failure; the column readers check for no error.
 */
#include "basekit/db/SqliteStatement.h"

#include "basekit/db/SqliteConnection.h"

#include <sqlite3.h>

#include <stdexcept>

SqliteStatement::SqliteStatement(const SqliteConnection& connection, std::string_view sql) : m_db(connection.Handle())
{
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(m_db);
        // The destructor does not run when a constructor throws, so the clean-up is done here;
        // finalizing a null statement does nothing.
        sqlite3_finalize(m_stmt);
        throw std::runtime_error(message);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::BindAll(const std::vector<SqlValue>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        Bind(static_cast<int>(i) + 1, values[i]);
}

void SqliteStatement::Bind(int index, const SqlValue& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the value may be gone before Step runs. A
    // monostate reaches the last branch and binds NULL.
    int rc = SQLITE_OK;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        rc = sqlite3_bind_int64(m_stmt, index, *i);
    else if (const auto* d = std::get_if<double>(&value))
        rc = sqlite3_bind_double(m_stmt, index, *d);
    else if (const auto* s = std::get_if<std::string>(&value))
        rc = sqlite3_bind_text(m_stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else
        rc = sqlite3_bind_null(m_stmt, index);
    if (rc != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw std::runtime_error(sqlite3_errmsg(m_db));
}

void SqliteStatement::Reset()
{
    // A reset alone keeps the bound values, hence the second call. Its result repeats the error of
    // the last step, which Step has already thrown.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

std::string SqliteStatement::ColumnName(int column) const
{
    const char* name = sqlite3_column_name(m_stmt, column);
    return name ? name : "";
}

std::string SqliteStatement::ColumnDeclaredType(int column) const
{
    const char* type = sqlite3_column_decltype(m_stmt, column);
    return type ? type : "";
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

SqlValue SqliteStatement::Column(int column) const
{
    // The kind is asked before the value is read, because a converting read can leave the reported
    // type undefined.
    switch (ColumnKind(column)) {
    case Kind::Integer: return static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, column));
    case Kind::Double: return sqlite3_column_double(m_stmt, column);
    case Kind::Text: return ColumnText(column);
    case Kind::Null: break;
    }
    return std::monostate{};
}

std::int64_t SqliteStatement::ColumnInt(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}
double SqliteStatement::ColumnDouble(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

std::string SqliteStatement::ColumnText(int column) const
{
    return std::string(ColumnTextView(column));
}

SqliteStatement::Kind SqliteStatement::ColumnKind(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Double;
    case SQLITE_TEXT:
    case SQLITE_BLOB: return Kind::Text;
    default: return Kind::Null;
    }
}

std::string_view SqliteStatement::ColumnTextView(int column) const
{
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::string_view();
}
