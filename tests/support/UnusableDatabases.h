#pragma once
// Project database files that cannot be used, each made at a path, for the tests that
// opening reports them and leaves them exactly as they were.

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "forgeworks/db/ProjectDatabase.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace UnusableDatabases {
namespace fs = std::filesystem;

inline void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// What is compared before and after: a file's bytes, or a mark for a folder.
inline std::string Snapshot(const fs::path& path)
{
    if (fs::is_directory(path))
        return "<folder>";
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WithSql(const fs::path& path, const char* sql)
{
    SqliteConnection(path.string(), SqliteConnection::OpenMode::Create).ExecuteFixed(sql);
}

// A project database cut in half, as a copy that stopped on the way.
inline void Truncated(const fs::path& path)
{
    ProjectDatabase::Open(path.string());
    fs::resize_file(path, fs::file_size(path) / 2);
}

inline void RandomBytes(const fs::path& path)
{
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    Write(path, bytes);
}

inline void PlainText(const fs::path& path)
{
    Write(path, "SiteName,CI\nS1,101\n");
}

inline void Empty(const fs::path& path)
{
    Write(path, "");
}

inline void Folder(const fs::path& path)
{
    fs::create_directories(path / "inside");
}

// Our cell table's name over other columns.
inline void WrongCellColumns(const fs::path& path)
{
    WithSql(path, "CREATE TABLE tbl_Cell (Name TEXT, CI INTEGER); INSERT INTO tbl_Cell VALUES ('a', 1)");
}

// Another program's database: none of our tables.
inline void Foreign(const fs::path& path)
{
    WithSql(path, "CREATE TABLE Customers (Id INTEGER, Name TEXT); CREATE TABLE Orders (Id INTEGER)");
}

// A project database whose cell table's first page was overwritten: its header and schema
// read as they should, its cells do not.
inline void DamagedCellPage(const fs::path& path)
{
    std::int64_t page = 0, pageSize = 0;
    {
        const auto db = ProjectDatabase::Open(path.string());
        SqliteStatement root(*db, "SELECT rootpage FROM sqlite_master WHERE name = 'tbl_Cell'");
        root.Step();
        page = root.ColumnInt(0);
        SqliteStatement size(*db, "PRAGMA page_size");
        size.Step();
        pageSize = size.ColumnInt(0);
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * pageSize);
    file << std::string(static_cast<size_t>(pageSize), '\xFF');
}
}  // namespace UnusableDatabases
