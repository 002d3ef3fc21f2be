// The one SQLite connection: open modes, the transaction guard, and waiting on the busy
// timeout while another connection writes the same file.

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/CADODatabase.h"
#include "basekit/db/CADORecordset.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/db/SqliteTransaction.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using OpenMode = SqliteConnection::OpenMode;
using Kind = SqliteTransaction::Kind;

// gtest builds a new fixture for each test, so every test starts with its own folder and a table
// of two rows, 1 and 2. Expected counts below build on that 2.
class SqliteConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // This connection closes at the end of SetUp, so it holds no lock when the test body opens
        // its own.
        SqliteConnection db(m_path, OpenMode::Create);
        db.ExecuteFixed("CREATE TABLE tbl_Cell (CI INTEGER); INSERT INTO tbl_Cell VALUES (1), (2);");
    }

    static std::int64_t CellCount(const SqliteConnection& db)
    {
        // A count query gives one row even for an empty table, so -1 cannot be mistaken for a real
        // count. Errors leave as exceptions, which ReadError relies on.
        SqliteStatement count(db, "SELECT count(*) FROM tbl_Cell");
        return count.Step() ? count.ColumnInt(0) : -1;
    }

    // SQLite's message when reading the table fails; empty when it succeeds.
    static std::string ReadError(const SqliteConnection& db)
    {
        try {
            CellCount(db);
        }
        catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    // Declared before m_path, whose initializer uses it; members are initialized in the order of
    // their declaration.
    QTemporaryDir m_dir;
    const std::string m_path = m_dir.filePath("quorlog.mdb").toStdString();
};

TEST_F(SqliteConnectionTest, OpenModesDecideWhetherTheFileIsMadeAndWritten)
{
    struct Case {
        const char* name;
        OpenMode mode;
        bool existing;
        bool opens;
        bool writes;
    };
    const Case cases[] = {
        {"read-only, missing", OpenMode::ReadOnly, false, false, false},
        {"read-write, missing", OpenMode::ReadWrite, false, false, false},
        {"create, missing", OpenMode::Create, false, true, true},
        {"read-only, existing", OpenMode::ReadOnly, true, true, false},
        {"read-write, existing", OpenMode::ReadWrite, true, true, true},
        {"create, existing", OpenMode::Create, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = m_dir.filePath("case.mdb");
        // Each case starts without a file, whatever the one before left behind.
        QFile::remove(file);
        if (c.existing) {
            ASSERT_TRUE(QFile::copy(QString::fromStdString(m_path), file));
        }
        const std::string path = file.toStdString();
        if (!c.opens) {
            try {
                SqliteConnection db(path, c.mode);
                // Reports the failure without throwing, so the handler below does not swallow it.
                ADD_FAILURE() << "opened";
            }
            catch (const std::runtime_error& error) {
                // rfind with start position 0 can match only at the beginning, so this checks that
                // the message starts with the path.
                EXPECT_EQ(std::string(error.what()).rfind(path + ": ", 0), 0u) << error.what();
            }
            EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
            continue;
        }
        SqliteConnection db(path, c.mode);
        bool wrote = true;
        try {
            // On a copy of the database the CREATE has nothing to do, so the INSERT decides
            // whether writing works. On a new file it supplies the missing table.
            db.ExecuteFixed("CREATE TABLE IF NOT EXISTS tbl_Cell (CI INTEGER); INSERT INTO tbl_Cell VALUES (9)");
        }
        catch (const std::runtime_error&) {
            wrote = false;
        }
        EXPECT_EQ(wrote, c.writes);
        // Create on a missing file gives 0 + 1 = 1, read-only on an existing one 2 + 0 = 2, and
        // read-write on an existing one 2 + 1 = 3.
        EXPECT_EQ(CellCount(db), (c.existing ? 2 : 0) + (c.writes ? 1 : 0));
    }
}

// SQLite opens a file without reading it. The connection reads the header and the schema at
// once, so a file that is no database or a damaged one is refused at open, and damage is told
// from a file that cannot be read now.
TEST_F(SqliteConnectionTest, OpenRefusesAFileThatIsNoDatabaseOrIsDamaged)
{
    const QString file = m_dir.filePath("case.mdb");
    const auto writeCase = [&file](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    QFile whole(QString::fromStdString(m_path));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray database = whole.readAll();
    // Half of such a file still holds the SQLite header. The truncated case is therefore
    // recognised as a database and fails as malformed, not as some other kind of file.
    ASSERT_GT(database.size(), 4096);

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"plain text", "CI,LAC\n101,4000\n", "file is not a database"},
        {"truncated", database.left(database.size() / 2), "database disk image is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeCase(c.bytes);
        // Create is included because it must refuse a bad file as well, and not start a new
        // database over it.
        for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite, OpenMode::Create}) {
            try {
                SqliteConnection db(file.toStdString(), mode);
                ADD_FAILURE() << "opened";
            }
            catch (const SqliteOpenError& error) {
                EXPECT_TRUE(error.IsDamaged());
                EXPECT_EQ(error.Reason(), c.reason);
                EXPECT_EQ(std::string(error.what()), file.toStdString() + ": " + c.reason);
            }
        }
        // Refusing must leave the file as it was, byte for byte, in all three modes.
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), c.bytes);
    }

    SqliteConnection writer(m_path, OpenMode::ReadWrite);
    writer.ExecuteFixed("BEGIN EXCLUSIVE");
    try {
        // With a timeout of 0 the open fails at once instead of waiting for the writer. The file
        // is intact, so the error must not be reported as damage.
        SqliteConnection impatient(m_path, OpenMode::ReadOnly, 0ms);
        ADD_FAILURE() << "opened";
    }
    catch (const SqliteOpenError& error) {
        EXPECT_FALSE(error.IsDamaged());
        EXPECT_EQ(error.Reason(), "database is locked");
    }
    writer.ExecuteFixed("ROLLBACK");
}

TEST_F(SqliteConnectionTest, TransactionKeepsItsRowsOnlyWhenCommitted)
{
    SqliteConnection db(m_path, OpenMode::ReadWrite);
    {
        // The block ends without Commit, so the guard's destructor rolls the row back.
        SqliteTransaction transaction(db, Kind::Write);
        db.ExecuteFixed("INSERT INTO tbl_Cell VALUES (3)");
    }
    EXPECT_EQ(CellCount(db), 2);

    // The second INSERT names a table that does not exist and throws before Commit. Unwinding
    // destroys the guard, which also undoes the first INSERT.
    EXPECT_THROW(
        {
            SqliteTransaction transaction(db, Kind::Deferred);
            db.ExecuteFixed("INSERT INTO tbl_Cell VALUES (3)");
            db.ExecuteFixed("INSERT INTO tbl_Nope VALUES (4)");
            transaction.Commit();
        },
        std::runtime_error);
    EXPECT_EQ(CellCount(db), 2);

    {
        SqliteTransaction transaction(db, Kind::Write);
        db.ExecuteFixed("INSERT INTO tbl_Cell VALUES (3)");
        transaction.Commit();
    }
    // Counted through a new connection, which sees only what has been committed to the file.
    EXPECT_EQ(CellCount(SqliteConnection(m_path, OpenMode::ReadOnly)), 3);
}

// A writer holds the file, as an import does while it writes its pages and commits.
// Without a busy timeout a reader fails at once; the project database's readers wait
// for the commit and see its rows.
TEST_F(SqliteConnectionTest, AReadWaitsWhileAnotherConnectionWrites)
{
    SqliteConnection writer(m_path, OpenMode::ReadWrite);
    // Opened before the writer takes its lock, because opening already reads the schema and would
    // fail under the lock.
    const SqliteConnection impatient(m_path, OpenMode::ReadOnly, 0ms);
    CADODatabase reader;
    ASSERT_TRUE(reader.Open(CString("Provider=P;Data Source=") + m_path.c_str())) << reader.GetLastErrorString();

    writer.ExecuteFixed("BEGIN EXCLUSIVE; INSERT INTO tbl_Cell VALUES (3)");
    EXPECT_EQ(ReadError(impatient), "database is locked");

    // The commit has to come from another thread, since this one is blocked in Open until the
    // writer lets go.
    std::thread commit([&writer] {
        std::this_thread::sleep_for(200ms);
        writer.ExecuteFixed("COMMIT");
    });
    CADORecordset cells(&reader);
    // The result is kept and asserted after the join. A failing ASSERT returns from the test, and
    // destroying a thread that has not been joined ends the whole process.
    const BOOL opened = cells.Open("SELECT * FROM tbl_Cell");
    commit.join();
    ASSERT_TRUE(opened) << reader.GetLastErrorString();
    EXPECT_EQ(cells.GetRecordCount(), 3);
}

// Write transactions take the write lock at once, so a second writer waits for the first
// instead of failing halfway through its own rows.
TEST_F(SqliteConnectionTest, WriteTransactionsWaitForEachOther)
{
    SqliteConnection first(m_path, OpenMode::ReadWrite);
    SqliteConnection second(m_path, OpenMode::ReadWrite);
    // Held by pointer so that the thread can commit it while this function decides when it is
    // destroyed.
    auto held = std::make_unique<SqliteTransaction>(first, Kind::Write);
    first.ExecuteFixed("INSERT INTO tbl_Cell VALUES (3)");

    std::thread commit([&held] {
        std::this_thread::sleep_for(200ms);
        held->Commit();
    });
    // An exception leaving here would destroy the unjoined thread and end the process, so it is
    // turned into a test failure and the join is still reached.
    try {
        SqliteTransaction transaction(second, Kind::Write);
        EXPECT_EQ(CellCount(second), 3);  // begun only after the first committed
        second.ExecuteFixed("INSERT INTO tbl_Cell VALUES (4)");
        transaction.Commit();
    }
    catch (const std::runtime_error& error) {
        ADD_FAILURE() << error.what();
    }
    commit.join();
    // Destroyed only after the join, when the thread no longer uses it.
    held.reset();
    // The two rows from SetUp plus one from each transaction; the first connection sees what the
    // second committed.
    EXPECT_EQ(CellCount(first), 4);
}

}  // namespace
