#pragma once
// The project database: one SQLite file holding the tables and indexes of CellSchema.

#include <memory>
#include <string>

class SqliteConnection;

namespace ProjectDatabase {
// Opens the file and makes the tables and indexes of ours it lacks. A file that does not exist
// yet is made, with its folder; ":memory:" is an empty database in memory. An existing file is
// first checked without writing: it must read as an SQLite database, and hold no table or at
// least one of ours, each of ours with all its columns. Throws ProjectDatabaseError.
std::unique_ptr<SqliteConnection> Open(const std::string& path);
}  // namespace ProjectDatabase
