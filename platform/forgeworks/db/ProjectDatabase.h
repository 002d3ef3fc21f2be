#pragma once
// The project database: one SQLite file holding the tables and indexes of CellSchema.

#include <memory>
#include <string>

class SqliteConnection;

namespace ProjectDatabase
{
// Opens the file (creating it when absent; ":memory:" for an empty database) and makes
// the tables and indexes it lacks. Throws std::runtime_error "<path>: <reason>" when the
// file cannot be opened, and SQLite's message when it cannot be set up.
std::unique_ptr<SqliteConnection> Open(const std::string& path);
}
