#pragma once
// Every row of a table in the order of its integer primary key, as QueryRows::ReadAll of
// "SELECT * FROM table ORDER BY key" gives them. A large table of a database file is read in
// parts of its key range at once, on threads of their own, each with a read-only connection that
// it alone uses (SQLite then takes no lock per value read, which costs as much as reading it).
// The caller's connection keeps its read lock on the file meanwhile: no other connection can
// commit a change, so every part sees the table as the caller would.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class QueryRows;
class SqliteConnection;

inline constexpr std::size_t kRowsPerKeyedPart = 40'000;

// path: the file db has open (":memory:" is read by db alone, as is a table read inside a
// transaction of db's); table and key come from the schema, never from outside. Failures of the
// database throw std::runtime_error.
std::shared_ptr<const QueryRows> ReadKeyedTable(SqliteConnection& db, const std::string& path, std::string_view table,
                                                std::string_view key, std::size_t rowsPerPart = kRowsPerKeyedPart);
