// The host's session: projects are never overwritten by "new project", and cell tables
// come into the project database with a report per refused row, visible to the mapper
// at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "ProjectLock.h"
#include "QuillSession.h"
#include "basekit/project/CProject.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/CellParamRecord.h"
#include "forgeworks/IDBMapper.h"
#include "support/HeldFileLock.h"
#include "support/UnusableDatabases.h"

namespace {

// Each test gets its own temporary folder and session, but the open project (g_project) and the
// CFactory singleton are global and outlive a test. The tests create or open a project through the
// session, then check the result from outside it: through the mapper the factory hands out, the
// bytes on disk, or a second lock on the project's lock file.
class QuillSessionTest : public ::testing::Test {
protected:
    // Only the path of the project is set here; nothing is created at it, so each test decides
    // whether the folder exists before the session sees it. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        project = CString::FromQString(folder.filePath("Project"));
    }
    // Runs before the members are destroyed, so the project is closed while its folder still
    // exists. Without this reset the next test would start with this project open, and the import
    // that expects no project would fail.
    void TearDown() override
    {
        g_project->Close();
        CFactory::Instance()->SetProjectPath("");
    }
    // Uses EXPECT because ASSERT returns without a value, which a function returning CString can't
    // do. The QFile destructor flushes and closes the file on return, so the caller gets a path
    // whose text is already on disk.
    CString WriteFile(const char* name, const char* text)
    {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return CString::FromQString(file.fileName());
    }
    // Compares the text of the names, not the pointers. An unknown name throws, which fails the
    // calling test instead of letting it import with a wrong network.
    static const CellNetwork& Network(const char* name)
    {
        for (const CellNetwork& network : QuillSession::CellNetworks())
            if (std::string_view(network.name) == name)
                return network;
        throw std::invalid_argument(name);
    }

    // Declared first and so destroyed last: the folder is removed only after the session is gone.
    QTemporaryDir folder;
    CString project;
    QuillSession session;
};

TEST_F(QuillSessionTest, NewProjectRefusesAFolderThatHoldsOneAndKeepsItsFile)
{
    CString error;
    ASSERT_TRUE(session.CreateProject(project, &error)) << error.GetString();
    EXPECT_TRUE(QFile::exists(g_project->GetDatabasePath().ToQString()));
    QFile file(g_project->GetProjectFilePath().ToQString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // The same QFile is opened again below, and opening one that is still open fails.
    file.close();

    EXPECT_FALSE(session.CreateProject(project, &error));
    EXPECT_NE(error.Find("已经是一个项目"), -1) << error.GetString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(session.OpenProject(project, &error)) << error.GetString();
}

TEST_F(QuillSessionTest, CellImportReportsRefusedRowsAndTheMapperSeesTheRest)
{
    CString error;
    ASSERT_TRUE(session.CreateProject(project, &error)) << error.GetString();
    // The mapper is made before the import, as an open map window would have made it.
    CellParamRecord cell;
    EXPECT_EQ(CFactory::Instance()->CreateDBMapper()->GetCellByCI(101, cell), 0);

    const CString csv =
        WriteFile("cells.csv", "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Longitude,Latitude,Azimuth\n"
                               "S1,S1-1,101,10,10080,32,121.47,31.23,0\n"
                               "S1,S1-2,102,10,10080,33,121.47,east,120\n"
                               "S2,S2-1,103,10,10088,40,121.48,31.24,240\n");
    const CellImportOutcome outcome = session.ImportCellTable(csv, Network("TD-SCDMA"));
    // Refused rows alone don't make an import fail; ok stays true as long as the table itself
    // could be read.
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.summary, CString("TD-SCDMA 小区表 cells.csv：导入 2 个小区，拒绝 1 行"));
    ASSERT_EQ(outcome.refusedRows.size(), 1u);
    EXPECT_NE(outcome.refusedRows[0].Find("cells.csv:3:"), -1) << outcome.refusedRows[0].GetString();
    EXPECT_NE(outcome.refusedRows[0].Find("Latitude"), -1) << outcome.refusedRows[0].GetString();

    ASSERT_EQ(CFactory::Instance()->CreateDBMapper()->GetCellByCI(103, cell), 1);
    EXPECT_EQ(cell.CellName, CString("S2-1"));
    // The refused row must leave nothing behind, not even a cell without its latitude.
    EXPECT_EQ(CFactory::Instance()->CreateDBMapper()->GetCellByCI(102, cell), 0);
}

// The project opens, with its logs, but without a mapper that would pretend it has no cells;
// the damage is told when it opens and by every import, and the file stays as it was.
TEST_F(QuillSessionTest, ADatabaseThatCannotBeUsedIsReportedAndLeftAsItWas)
{
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* problem;  // the message, after the path
    };
    const Case cases[] = {
        {"truncated", UnusableDatabases::Truncated,
         " 已损坏，无法读取（database disk image is malformed）。文件保持原样，未被改写。"},
        {"foreign", UnusableDatabases::Foreign,
         " 不是本程序的项目数据库（none of the project's tables; it holds Customers, "
         "Orders）。文件保持原样，未被改写。"},
    };
    // The table is valid, so the failures below can only come from the database.
    const CString csv = WriteFile("cells.csv", "CI,Longitude,Latitude\n1,121.4,31.2\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folderPath = folder.filePath(QString::fromUtf8(c.name));
        const std::filesystem::path database = CFactory::DatabasePathOf(CString::FromQString(folderPath));
        // Only the database is put in place, before the project is opened; no project file is
        // written.
        std::filesystem::create_directories(database.parent_path());
        c.make(database);
        const std::string before = UnusableDatabases::Snapshot(database);
        const CString expected = CString("项目数据库 ") + database.c_str() + c.problem;

        CString error;
        // One session goes through both cases, so opening the second project must also replace the
        // problem told for the first.
        ASSERT_TRUE(session.OpenProject(CString::FromQString(folderPath), &error)) << error.GetString();
        EXPECT_EQ(session.DatabaseProblem(), expected);
        EXPECT_EQ(CFactory::Instance()->CreateDBMapper(), nullptr);
        const CellImportOutcome outcome = session.ImportCellTable(csv, Network("TD-SCDMA"));
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.summary, expected);
        EXPECT_EQ(UnusableDatabases::Snapshot(database), before);
        // SQLite keeps its rollback journal under this name; finding one would mean that a write
        // had been started on the damaged file.
        EXPECT_FALSE(std::filesystem::exists(database.string() + "-journal"));
    }
}

// A folder without project file starts a new project: its database is made, with our tables.
TEST_F(QuillSessionTest, ANewProjectGetsAFreshDatabase)
{
    ASSERT_TRUE(QDir().mkpath(project.ToQString()));
    CString error;
    ASSERT_TRUE(session.OpenProject(project, &error)) << error.GetString();
    EXPECT_EQ(session.DatabaseProblem(), CString());
    EXPECT_TRUE(QFile::exists(g_project->GetDatabasePath().ToQString()));
    const CString csv = WriteFile("cells.csv", "CI,Longitude,Latitude\n7,121.4,31.2\n");
    EXPECT_EQ(session.ImportCellTable(csv, Network("TD-SCDMA")).imported, 1);
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    ASSERT_TRUE(mapper);
    CellParamRecord cell;
    EXPECT_EQ(mapper->GetCellByCI(7, cell), 1);
}

// A project that another run which may save holds does not open, and the project open before stays
// open; once that run lets go it opens, and the one before is let go. A run that does not save
// opens it all the same.
TEST_F(QuillSessionTest, AProjectAnotherRunHoldsIsRefusedUntilThatRunLetsGo)
{
    CString error;
    ASSERT_TRUE(session.CreateProject(project, &error)) << error.GetString();
    const CString before = g_project->GetPath();
    const CString other = CString::FromQString(folder.filePath("Other"));
    ASSERT_TRUE(QDir().mkpath(other.ToQString()));
    // The parameter hides the fixture's folder member: the path is built from the project folder
    // passed in.
    const auto lockFile = [](const CString& folder) { return folder.str() + "/" + ProjectLock::kFileName; };
    {
        // Stands for the other run. It holds the lock until the end of this block, which is why
        // the successful open of the same project comes after the brace.
        const HeldFileLock otherRun(lockFile(other));
        ASSERT_TRUE(otherRun.Held());
        EXPECT_FALSE(session.OpenProject(other, &error));
        EXPECT_EQ(error, "项目 " + other +
                             " 已被另一个程序打开，两处同时保存会互相覆盖，所以没有打开；请等那里关闭项目后再试");
        EXPECT_EQ(g_project->GetPath(), before);
        // Its own project this run opens again.
        EXPECT_TRUE(session.OpenProject(project, &error)) << error.GetString();
        // A probe: if a second lock can't be had, the session still holds its own. The temporary
        // is destroyed at the end of the statement, so a probe that does get the lock frees it at
        // once.
        EXPECT_FALSE(HeldFileLock(lockFile(project)).Held());
    }
    EXPECT_TRUE(session.OpenProject(other, &error)) << error.GetString();
    EXPECT_FALSE(HeldFileLock(lockFile(other)).Held());
    EXPECT_TRUE(HeldFileLock(lockFile(project)).Held());

    const HeldFileLock otherRun(lockFile(project));
    session.SetMaySave(false);
    EXPECT_TRUE(session.OpenProject(project, &error)) << error.GetString();
    // Opening the first project without the right to save still lets go of the one open before.
    EXPECT_TRUE(HeldFileLock(lockFile(other)).Held());
}

// Needs no folder or session, since the list is static. The comparison covers order, names and
// protocol numbers, so adding, moving or renumbering a network fails here.
TEST(QuillSessionNetworksTest, TheImportOffersEveryNetworkWithACellTableInTheirOrder)
{
    std::vector<std::pair<std::string_view, int>> networks;
    for (const CellNetwork& network : QuillSession::CellNetworks())
        networks.emplace_back(network.name, network.protocol);
    EXPECT_EQ(networks, (std::vector<std::pair<std::string_view, int>>{
                            {"TD-SCDMA", 1}, {"GSM", 2}, {"WCDMA", 4}, {"CDMA", 5}, {"LTE", 7}}));
}

TEST_F(QuillSessionTest, CellImportWithoutProjectOrFileChangesNothing)
{
    const CString csv = WriteFile("cells.csv", "CI,Longitude,Latitude\n1,121.4,31.2\n");
    // No project has been opened in this test, and the table is valid, so the missing project is
    // the sole reason for the refusal.
    CellImportOutcome outcome = session.ImportCellTable(csv, Network("GSM"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.summary, CString("请先打开或新建一个项目"));

    CString error;
    ASSERT_TRUE(session.CreateProject(project, &error)) << error.GetString();
    outcome = session.ImportCellTable(CString::FromQString(folder.filePath("missing.csv")), Network("GSM"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.imported, 0);
    EXPECT_EQ(outcome.summary, CString("小区表 missing.csv 无法导入"));
    // A file that can't be read also yields one entry, though no row was ever seen.
    ASSERT_EQ(outcome.refusedRows.size(), 1u);

    // Without the column that identifies a cell, no row of the table can be imported.
    outcome = session.ImportCellTable(WriteFile("nokey.csv", "SiteName,Longitude,Latitude\nS1,121.47,31.23\n"),
                                      Network("TD-SCDMA"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.imported, 0);
    EXPECT_EQ(outcome.summary, CString("小区表 nokey.csv 缺少 CI 列，无法导入"));
    ASSERT_EQ(outcome.refusedRows.size(), 1u);
    EXPECT_NE(outcome.refusedRows[0].Find("nokey.csv:1: 缺少 CI 列"), -1) << outcome.refusedRows[0].GetString();
}

}  // namespace
