#include "forgeworks/db/ProjectDatabase.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/ProjectDatabaseError.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Kind = ProjectDatabaseError::Kind;
using OpenMode = SqliteConnection::OpenMode;

constexpr size_t kNamesShown = 5;  // of the tables or columns named in a reason

// SQLite compares identifiers ignoring ASCII case: "TBL_CELL" is our tbl_Cell.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        text += (i ? ", " : "") + names[i];
    return names.size() > kNamesShown ? text + ", ..." : text;
}

std::vector<std::string> TablesOf(const SqliteConnection& db)
{
    std::vector<std::string> names;
    SqliteStatement tables(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite~_%' ESCAPE '~'");
    while (tables.Step())
        names.push_back(tables.ColumnText(0));
    return names;
}

// The schema's columns that the table lacks; preparing the statement reads no row.
std::vector<std::string> MissingColumns(const SqliteConnection& db, const char* table)
{
    SqliteStatement select(db, std::string("SELECT * FROM ") + table + " LIMIT 0");
    std::vector<std::string> missing;
    for (const CellColumn& column : *CellSchema::ColumnsOf(table)) {
        bool found = false;
        for (int i = 0; i < select.ColumnCount() && !found; ++i)
            found = SameName(select.ColumnName(i), column.name);
        if (!found)
            missing.push_back(column.name);
    }
    return missing;
}

// Why the database is not one of ours; empty when it is, or when it has no table yet.
std::string NotOursBecause(const SqliteConnection& db)
{
    const std::vector<std::string> tables = TablesOf(db);
    bool holdsOurs = false;
    std::string reason;
    for (const char* table : CellSchema::TableNames()) {
        if (std::none_of(tables.begin(), tables.end(),
                         [table](const std::string& name) { return SameName(name, table); }))
            continue;
        holdsOurs = true;
        const std::vector<std::string> missing = MissingColumns(db, table);
        if (!missing.empty())
            reason +=
                (reason.empty() ? "table " : "; table ") + std::string(table) + " lacks the columns " + Joined(missing);
    }
    if (!holdsOurs && !tables.empty())
        return "none of the project's tables; it holds " + Joined(tables);
    return reason;
}

std::unique_ptr<SqliteConnection> OpenExisting(const std::string& path)
{
    std::unique_ptr<SqliteConnection> db;
    try {
        db = std::make_unique<SqliteConnection>(path, OpenMode::ReadWrite);
    }
    catch (const SqliteOpenError& error) {
        throw ProjectDatabaseError(error.IsDamaged() ? Kind::Damaged : Kind::Unusable, path, error.Reason());
    }
    std::string notOurs;
    try {
        notOurs = NotOursBecause(*db);
    }
    catch (const std::runtime_error& error) {
        throw ProjectDatabaseError(Kind::Damaged, path, error.what());
    }
    if (!notOurs.empty())
        throw ProjectDatabaseError(Kind::Foreign, path, notOurs);
    try {
        CellSchema::Create(*db);
    }
    catch (const std::runtime_error& error) {
        throw ProjectDatabaseError(Kind::Unusable, path, error.what());
    }
    return db;
}

// A file that this call made and could not set up is removed, so that no empty file stays
// to be taken for a damaged database later.
std::unique_ptr<SqliteConnection> CreateNew(const std::string& path)
{
    bool made = false;
    try {
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty())
            fs::create_directories(folder);
        auto db = std::make_unique<SqliteConnection>(path, OpenMode::Create);
        made = true;
        CellSchema::Create(*db);
        return db;
    }
    catch (const std::runtime_error& error) {
        std::error_code ignored;
        if (made)
            fs::remove(path, ignored);
        const auto* open = dynamic_cast<const SqliteOpenError*>(&error);
        throw ProjectDatabaseError(Kind::NotCreated, path, open ? open->Reason() : error.what());
    }
}
}  // namespace

namespace ProjectDatabase {
std::unique_ptr<SqliteConnection> Open(const std::string& path)
{
    if (path == ":memory:") {
        auto db = std::make_unique<SqliteConnection>(path, OpenMode::Create);
        CellSchema::Create(*db);
        return db;
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status))
        return CreateNew(path);
    if (!fs::is_regular_file(status))
        throw ProjectDatabaseError(Kind::Damaged, path, "not a file");
    // SQLite takes an empty file for an empty database; a project's database never is one.
    if (fs::file_size(path, error) == 0)
        throw ProjectDatabaseError(Kind::Damaged, path, "the file is empty");
    return OpenExisting(path);
}
}  // namespace ProjectDatabase
