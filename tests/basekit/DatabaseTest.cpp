/*
 * Runs the ADO-shaped database and recordset classes against a SQLite file that the fixture builds
 * afresh for each of its tests. A test opens a CADODatabase, by connection string or by plain
 * path, and hands its address to a CADORecordset, which opens one whole table and is then read row
 * by row, by field name or index. Refusals are checked together with the state they leave: the
 * object stays closed and the database carries an error text. The last test needs no file, because
 * it only takes connection strings apart.
 */
#include "basekit/db/CADODatabase.h"
#include "basekit/db/CADORecordset.h"
#include "basekit/db/SqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Owns a temporary folder with one small database, removed again when the test object is
// destroyed. Tests may therefore add files beside it without affecting each other.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = CString::FromQString(m_dir.filePath("quorlog.mdb"));
        const char* schema =
            "CREATE TABLE tbl_Cell (CI INTEGER, SiteName VARCHAR(50), Longitude DOUBLE, Azimuth NUMERIC(6,2),"
            " Code SMALLINT, Note TEXT, Flag CHAR(4), Stamp DATETIME);"
            "INSERT INTO tbl_Cell VALUES (101, '站点一', 121.5, 120.25, 37, NULL, 'ab', '2026-01-01');"
            "INSERT INTO tbl_Cell VALUES (102, 'B', 121.6, 240, 38, 'x', 'cd', NULL);"
            "CREATE TABLE \"odd\"\"name\" (v INTEGER);";
        // The writing connection is a temporary destroyed at the end of this statement, so it is
        // gone before a test body opens the same file through CADODatabase.
        SqliteConnection(m_path.str(), SqliteConnection::OpenMode::Create).ExecuteFixed(schema);
    }

    // The provider text names Jet although the file is SQLite, and opening still has to succeed.
    CString Connection() const { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + m_path; }

    QTemporaryDir m_dir;
    CString m_path;
};

TEST_F(DatabaseTest, ColumnMetadataFromDeclaredTypes)
{
    CADODatabase db;
    ASSERT_TRUE(db.Open(Connection())) << db.GetLastErrorString();
    CADORecordset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT * FROM tbl_Cell"));
    struct Expected {
        const char* name;
        int type;
        long size;
        int precision, scale;
    };
    // A 255 in the last two columns is expected where the declared type gives no precision or
    // scale. NUMERIC(6,2) yields 6 and 2, while DOUBLE yields precision 15 but scale 255.
    const Expected expected[] = {
        {"CI", adInteger, 4, 10, 0},         {"SiteName", adVarWChar, 50, 255, 255},
        {"Longitude", adDouble, 8, 15, 255}, {"Azimuth", adNumeric, 19, 6, 2},
        {"Code", adSmallInt, 2, 5, 0},       {"Note", adLongVarWChar, 536870910, 255, 255},
        {"Flag", adWChar, 4, 255, 255},      {"Stamp", adDate, 8, 255, 255},
    };
    ASSERT_EQ(rs.GetFieldCount(), 8);
    for (int i = 0; i < 8; ++i) {
        CADOFieldInfo info;
        ASSERT_TRUE(rs.GetFieldInfo(i, &info));
        EXPECT_EQ(info.m_strName, expected[i].name);
        EXPECT_EQ(info.m_nType, expected[i].type) << expected[i].name;
        EXPECT_EQ(info.m_lDefinedSize, expected[i].size) << expected[i].name;
        EXPECT_EQ(info.m_nPrecision, expected[i].precision) << expected[i].name;
        EXPECT_EQ(info.m_nNumericScale, expected[i].scale) << expected[i].name;
    }
}

TEST_F(DatabaseTest, ReadsRowsInOrder)
{
    CADODatabase db;
    ASSERT_TRUE(db.Open(Connection()));
    CADORecordset rs(&db);
    // Lower case, repeated blanks, a bracketed table name and a closing semicolon are all accepted
    // in the one statement form that opens.
    ASSERT_TRUE(rs.Open("select *  from  [tbl_Cell];"));
    EXPECT_EQ(rs.GetRecordCount(), 2);
    long ci = 0;
    // The preset text shows that reading a NULL returns false and leaves the caller's variable
    // untouched.
    CString site, note = "kept";
    double lon = 0;
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_TRUE(rs.GetFieldValue("CI", ci));
    // Field names match regardless of case, and indexes count from 0, so 2 below is Longitude and
    // 5 is Note.
    EXPECT_TRUE(rs.GetFieldValue("sitename", site));
    EXPECT_TRUE(rs.GetFieldValue(2, lon));
    EXPECT_FALSE(rs.GetFieldValue("Note", note));  // NULL
    EXPECT_TRUE(rs.IsFieldNull(5));
    EXPECT_EQ(ci, 101);
    EXPECT_EQ(site, "站点一");
    EXPECT_EQ(lon, 121.5);
    EXPECT_EQ(note, "kept");
    rs.MoveNext();
    EXPECT_TRUE(rs.GetFieldValue("CI", ci));
    EXPECT_EQ(ci, 102);
    // This steps past row 102, the last one. Reads then fail instead of repeating that row, and
    // MoveFirst makes the recordset readable again.
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_FALSE(rs.GetFieldValue("CI", ci));
    rs.MoveFirst();
    EXPECT_TRUE(rs.GetFieldValue("CI", ci));
    EXPECT_EQ(ci, 101);

    CADORecordset odd(&db);
    // The table's name is odd"name. Its inner quote is doubled in the CREATE statement but stands
    // single here, so only the outer quotes are taken off.
    EXPECT_TRUE(odd.Open("SELECT * FROM \"odd\"name\""));
}

TEST_F(DatabaseTest, RefusesTablesItDoesNotHaveAndOtherStatements)
{
    CADODatabase db;
    ASSERT_TRUE(db.Open(Connection()));
    // Apart from the unknown table and the empty text, these fail for their form: a second
    // statement, a column list, a DELETE, a WHERE clause, and a missing blank after FROM.
    for (const char* source :
         {"SELECT * FROM tbl_Nope", "SELECT * FROM tbl_Cell; DROP TABLE tbl_Cell", "SELECT CI FROM tbl_Cell",
          "DELETE FROM tbl_Cell", "SELECT * FROM tbl_Cell WHERE 1=1", "SELECT * FROMtbl_Cell", ""}) {
        CADORecordset rs(&db);
        EXPECT_FALSE(rs.Open(source)) << source;
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_FALSE(db.GetLastErrorString().IsEmpty());
    }
    EXPECT_TRUE(db.HasTable("tbl_Cell"));  // nothing was dropped
    // Pasted into SQL text, this name would close its quote and add a condition that is true. It
    // has to be compared as one plain name.
    EXPECT_FALSE(db.HasTable("tbl_cell' OR '1'='1"));
}

TEST_F(DatabaseTest, RefusesSourcesThatAreNoSqliteFile)
{
    const CString text = CString::FromQString(m_dir.filePath("cells.mdb"));
    QFile file(text.ToQString());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds NUL bytes: 15 letters and blanks plus 4 NULs make
    // 19. Without it the write would stop at the first NUL.
    file.write("Standard Jet DB\0\0\0\0", 19);
    file.close();
    const CString empty = CString::FromQString(m_dir.filePath("empty.mdb"));
    // Opening for writing creates a file of zero bytes. SQLite itself accepts such a file as a new
    // database, so the refusal must come from a check above it.
    QFile(empty.ToQString()).open(QIODevice::WriteOnly);

    for (const CString& connection : {"Provider=X;Data Source=" + text, "Provider=X;Data Source=" + empty,
                                      "Provider=X;Data Source=" + m_path + ".missing", CString("Provider=X")}) {
        CADODatabase db;
        EXPECT_FALSE(db.Open(connection)) << connection;
        EXPECT_FALSE(db.IsOpen());
        EXPECT_FALSE(db.GetLastErrorString().IsEmpty());
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath("quorlog.mdb.missing")));  // opening never creates
}

// A folder name that a connection string cannot carry: the path is taken as it is.
TEST_F(DatabaseTest, OpensAFileByItsPathWhateverItHolds)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("a;Data Source=b"));
    const CString path = CString::FromQString(m_dir.filePath("a;Data Source=b/quorlog.mdb"));
    ASSERT_TRUE(QFile::copy(m_path.ToQString(), path.ToQString()));

    CADODatabase db;
    ASSERT_TRUE(db.OpenFile(path)) << db.GetLastErrorString();
    EXPECT_TRUE(db.HasTable("tbl_Cell"));
    // The semicolon in the folder name ends the Data Source value, so the same path fails through
    // a connection string.
    EXPECT_FALSE(CADODatabase().Open("Provider=X;Data Source=" + path));
    // The object was open until here. A failed OpenFile leaves it closed, not attached to the
    // earlier file.
    EXPECT_FALSE(db.OpenFile(path + ".missing"));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.OpenFile(""));
}

TEST(Database, DataSourceOfAConnectionString)
{
    // Backslashes come back as forward slashes. The next check adds a lower-case key, blanks
    // around the equals sign and quotes around the value.
    EXPECT_EQ(CADODatabase::GetDataSource("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\p\\Data\\quorlog.mdb"),
              "C:/p/Data/quorlog.mdb");
    EXPECT_EQ(CADODatabase::GetDataSource("data source = \"/a b/x.mdb\" ; Provider=P"), "/a b/x.mdb");
    EXPECT_EQ(CADODatabase::GetDataSource("Provider=P"), "");
}

}  // namespace
