// Opening the project database: a new file gets the schema, one of ours gets the tables it
// lacks, and a file that is damaged or not ours is refused before anything is written to it
// and stays as it was, byte for byte, with no journal beside it.

#include "forgeworks/db/ProjectDatabase.h"
#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/ProjectDatabaseError.h"
#include "support/UnusableDatabases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using Kind = ProjectDatabaseError::Kind;

class ProjectDatabaseOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("project_database_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path Database() const { return m_folder / "Data" / "quorlog.mdb"; }

    static std::vector<std::string> Tables(const SqliteConnection& db)
    {
        std::vector<std::string> names;
        SqliteStatement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (tables.Step())
            names.push_back(tables.ColumnText(0));
        return names;
    }

    static std::vector<std::string> OurTablesAnd(std::vector<std::string> others)
    {
        others.insert(others.end(), CellSchema::TableNames().begin(), CellSchema::TableNames().end());
        std::sort(others.begin(), others.end());
        return others;
    }

    fs::path m_folder;
};

TEST_F(ProjectDatabaseOpen, RefusesAFileThatIsDamagedOrNotOursAndLeavesItAsItWas)
{
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        Kind kind;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated", UnusableDatabases::Truncated, Kind::Damaged, "database disk image is malformed"},
        {"random bytes", UnusableDatabases::RandomBytes, Kind::Damaged, "file is not a database"},
        {"plain text", UnusableDatabases::PlainText, Kind::Damaged, "file is not a database"},
        {"empty file", UnusableDatabases::Empty, Kind::Damaged, "the file is empty"},
        {"folder", UnusableDatabases::Folder, Kind::Damaged, "not a file"},
        {"wrong columns", UnusableDatabases::WrongCellColumns, Kind::Foreign,
         "table tbl_Cell lacks the columns CellSynIndex, CellOID, SiteName, CellName, LAC, ..."},
        {"foreign", UnusableDatabases::Foreign, Kind::Foreign,
         "none of the project's tables; it holds Customers, Orders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_folder);
        fs::create_directories(Database().parent_path());
        c.make(Database());
        const std::string before = UnusableDatabases::Snapshot(Database());
        try {
            ProjectDatabase::Open(Database().string());
            ADD_FAILURE() << "opened";
        }
        catch (const ProjectDatabaseError& error) {
            EXPECT_EQ(error.GetKind(), c.kind);
            EXPECT_EQ(error.Path(), Database().string());
            EXPECT_EQ(error.Reason(), c.reason);
        }
        EXPECT_EQ(UnusableDatabases::Snapshot(Database()), before);
        EXPECT_FALSE(fs::exists(Database().string() + "-journal"));
    }
}

TEST_F(ProjectDatabaseOpen, MakesANewDatabaseAndTheTablesOneOfOursLacks)
{
    // A new project: neither the file nor its folder are there yet.
    EXPECT_EQ(Tables(*ProjectDatabase::Open(Database().string())), OurTablesAnd({}));

    // Ours without one of its tables and with one of the user's: the one is made, the other kept.
    SqliteConnection(Database().string(), SqliteConnection::OpenMode::ReadWrite)
        .ExecuteFixed("DROP TABLE tbl_Cell_CDMA; CREATE TABLE Notes (Text TEXT)");
    EXPECT_EQ(Tables(*ProjectDatabase::Open(Database().string())), OurTablesAnd({"Notes"}));

    // An SQLite file without any table holds nothing to lose: it is set up as a new one.
    fs::remove(Database());
    UnusableDatabases::WithSql(Database(), "PRAGMA user_version = 1");
    EXPECT_EQ(Tables(*ProjectDatabase::Open(Database().string())), OurTablesAnd({}));
}

TEST_F(ProjectDatabaseOpen, ANewDatabaseThatCannotBeMadeLeavesNothing)
{
    fs::create_directories(m_folder);
    UnusableDatabases::Write(m_folder / "Data", "a file where the folder should be");
    try {
        ProjectDatabase::Open(Database().string());
        ADD_FAILURE() << "opened";
    }
    catch (const ProjectDatabaseError& error) {
        EXPECT_EQ(error.GetKind(), Kind::NotCreated);
        EXPECT_EQ(error.Path(), Database().string());
    }
    EXPECT_EQ(UnusableDatabases::Snapshot(m_folder / "Data"), "a file where the folder should be");
}
}  // namespace
