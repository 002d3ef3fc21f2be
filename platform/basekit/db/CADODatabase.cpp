/*
 * Opens an SQLite file and answers which tables and views its schema holds. Open takes the path
 * from a connection string and passes it to OpenFile, which drops the previous connection, checks
 * the file, connects and reads the schema once. Runtime errors of the connection and statements
 * are caught here; opening reports them as FALSE with a text in m_strLastError.
 */
#include "basekit/db/CADODatabase.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"

#include <QFile>

#include <stdexcept>

namespace {

constexpr char kSqliteHeader[] = "SQLite format 3";  // the first 16 bytes, with the NUL

// False also for a file that cannot be read or is shorter than the header. An empty file is thus
// refused, although SQLite itself would take it as a new database.
bool HasSqliteHeader(const CString& path)
{
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(sizeof kSqliteHeader);
    return head.size() == static_cast<qsizetype>(sizeof kSqliteHeader) &&
           std::equal(head.begin(), head.end(), kSqliteHeader);
}

}  // namespace

CADODatabase::CADODatabase() = default;

CADODatabase::~CADODatabase() = default;

CString CADODatabase::GetDataSource(const CString& strConnection)
{
    int start = 0;
    // Tokenize makes start negative when no part is left, which ends the loop.
    while (start >= 0) {
        CString part = strConnection.Tokenize(";", start);
        // Only the first '=' separates key and value, so the path may contain more of them; a ';'
        // ends it.
        const int equals = part.Find('=');
        if (equals < 0)
            continue;
        CString key = part.Left(equals);
        key.Trim();
        if (key.CompareNoCase("Data Source") == 0) {
            CString path = part.Mid(equals + 1);
            path.Trim();
            path.Trim('"');
            path.Replace('\\', '/');
            return path;
        }
    }
    return {};
}

BOOL CADODatabase::Open(const CString& strConnection)
{
    const CString path = GetDataSource(strConnection);
    if (path.IsEmpty()) {
        Close();
        m_strLastError.Format("连接字符串中没有数据源: %s", strConnection.GetString());
        return FALSE;
    }
    return OpenFile(path);
}

BOOL CADODatabase::OpenFile(const CString& strPath)
{
    Close();
    // Must be empty before the schema check below. An empty table list counts as a failure only if
    // GetTableNames left a message, so a database without tables still opens.
    m_strLastError.Empty();
    if (strPath.IsEmpty()) {
        m_strLastError = "没有数据库文件";
        return FALSE;
    }
    if (!QFile::exists(strPath.ToQString())) {
        m_strLastError.Format("数据库文件 %s 不存在", strPath.GetString());
        return FALSE;
    }
    if (!HasSqliteHeader(strPath)) {
        m_strLastError.Format("文件 %s 不是 SQLite 数据库，无法打开", strPath.GetString());
        return FALSE;
    }
    try {
        m_pConnection = std::make_unique<SqliteConnection>(strPath.str(), SqliteConnection::OpenMode::ReadWrite);
    }
    catch (const std::runtime_error& error) {
        // The connection's message is "<path>: <reason>".
        m_strLastError.Format("无法打开数据库（%s）", error.what());
        return FALSE;
    }
    // Reading the schema proves the file is a database and not damaged at its start.
    if (GetTableNames().empty() && !m_strLastError.IsEmpty()) {
        Close();
        return FALSE;
    }
    return TRUE;
}

void CADODatabase::Close()
{
    m_pConnection.reset();
}

std::vector<CString> CADODatabase::GetTableNames() const
{
    std::vector<CString> names;
    if (!m_pConnection)
        return names;
    try {
        SqliteStatement statement(*m_pConnection,
                                  "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name");
        while (statement.Step())
            names.push_back(CString(statement.ColumnText(0)));
    }
    catch (const std::runtime_error& error) {
        // The method is const for its callers but still has to report the failure. Names read
        // before the error are returned, and success leaves an earlier message in place.
        const_cast<CADODatabase*>(this)->m_strLastError = CString(error.what());
    }
    return names;
}

bool CADODatabase::HasTable(const CString& strTable) const
{
    if (!m_pConnection)
        return false;
    try {
        SqliteStatement statement(*m_pConnection,
                                  "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1");
        // Binding the name means quotes in it need no escaping. The comparison is case-sensitive,
        // as SQLite's = is by default.
        statement.Bind(1, strTable.str());
        return statement.Step();
    }
    catch (const std::runtime_error&) {
        // A failed query looks like an absent table and leaves no message.
        return false;
    }
}
