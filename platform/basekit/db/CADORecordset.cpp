/*
 * Reads one whole table row by row, forwards, with MoveFirst going back to the top. Open reduces
 * the source text to a table name, checks it against the schema, counts the rows, describes the
 * columns and fetches the first row. Step alone advances the statement and updates m_bEOF, and the
 * GetFieldValue overloads read the current row once Readable agrees. Error texts go to the
 * CADODatabase, which must be open before Open is called.
 */
#include "basekit/db/CADORecordset.h"

#include "basekit/db/CADODatabase.h"
#include "basekit/db/SqliteStatement.h"

#include <stdexcept>

namespace {

// The table named by "SELECT * FROM <table>" or the bare name; empty for any other text.
CString TableOfSource(CString source)
{
    source.Trim();
    source.TrimRight(';');
    // Trimmed again for a space before the semicolon: "Cells ;" becomes "Cells".
    source.TrimRight();
    CString upper = source;
    upper.MakeUpper();
    CString table = source;
    if (upper.Left(6) == CString("SELECT")) {
        CString rest = source.Mid(6);
        rest.TrimLeft();
        if (rest.Left(1) != CString("*"))
            return {};
        rest = rest.Mid(1);
        rest.TrimLeft();
        CString from = rest.Left(4);
        // A blank must follow FROM; the length test comes first so that rest[4] exists.
        if (from.CompareNoCase("FROM") != 0 || rest.GetLength() < 5 || (rest[4] != ' ' && rest[4] != '\t'))
            return {};
        // Whatever follows stays in the name: "SELECT * FROM Cells WHERE id = 1" yields "Cells
        // WHERE id = 1", which Open then refuses unless a table is really called that.
        table = rest.Mid(5);
        table.Trim();
    }
    const int n = table.GetLength();
    if (n >= 2) {
        const char first = table[0], last = table[n - 1];
        // One pair of SQL quotes is removed, since the schema lists bare names: [My Table] becomes
        // My Table.
        if ((first == '"' && last == '"') || (first == '[' && last == ']') || (first == '`' && last == '`'))
            return table.Mid(1, n - 2);
    }
    return table;
}

CString QuotedIdentifier(CString name)
{
    // A quote inside an SQL identifier is written twice, so a"b becomes "a""b".
    name.Replace("\"", "\"\"");
    return "\"" + name + "\"";
}

}  // namespace

CADORecordset::CADORecordset(CADODatabase* pDatabase) : m_pDatabase(pDatabase) {}

CADORecordset::~CADORecordset() = default;

BOOL CADORecordset::Open(const CString& strSource)
{
    // Closing first means that an Open refused for its source text leaves no fields and stands at
    // the end.
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return FALSE;
    const CString table = TableOfSource(strSource);
    if (table.IsEmpty() || !m_pDatabase->HasTable(table)) {
        m_pDatabase->SetError(table.IsEmpty() ? CString("只支持查询整张表: ") + strSource
                                              : CString("数据库中没有表 ") + table);
        return FALSE;
    }
    // The name is one the schema holds, quoted as an identifier.
    const CString quoted = QuotedIdentifier(table);
    try {
        // The row statement only moves forward and cannot tell its total, so a second query counts
        // the rows.
        SqliteStatement count(*m_pDatabase->m_pConnection, ("SELECT count(*) FROM " + quoted).str());
        auto pStatement =
            std::make_unique<SqliteStatement>(*m_pDatabase->m_pConnection, ("SELECT * FROM " + quoted).str());
        if (!count.Step())
            return FALSE;
        m_lRecordCount = static_cast<long>(count.ColumnInt(0));
        for (int i = 0; i < pStatement->ColumnCount(); ++i)
            m_vecFields.push_back(FieldInfoFromDeclaredType(CString(pStatement->ColumnName(i)),
                                                            CString(pStatement->ColumnDeclaredType(i))));
        // Handed over only after every column is described, so an exception above leaves no
        // statement behind.
        m_pStatement = std::move(pStatement);
    }
    catch (const std::runtime_error& error) {
        m_vecFields.clear();
        m_pDatabase->SetError(CString(error.what()));
        return FALSE;
    }
    // Open returns TRUE whatever this finds; an empty table simply stands at its end at once.
    MoveFirst();
    return TRUE;
}

void CADORecordset::Close()
{
    m_pStatement.reset();
    m_vecFields.clear();
    m_bEOF = true;
    m_lRecordCount = 0;
}

BOOL CADORecordset::GetFieldInfo(int nIndex, CADOFieldInfo* pInfo) const
{
    if (!pInfo || nIndex < 0 || nIndex >= GetFieldCount())
        return FALSE;
    *pInfo = m_vecFields[static_cast<std::size_t>(nIndex)];
    return TRUE;
}

void CADORecordset::MoveFirst()
{
    if (!m_pStatement)
        return;
    m_pStatement->Reset();
    Step();
}

void CADORecordset::MoveNext()
{
    // Stepping a finished SQLite statement again would start it over from the first row, so the
    // end has to hold here.
    if (m_pStatement && !m_bEOF)
        Step();
}

// A row that cannot be read ends the records, with SQLite's message as the database's last error.
void CADORecordset::Step()
{
    try {
        m_bEOF = !m_pStatement->Step();
    }
    catch (const std::runtime_error& error) {
        m_bEOF = true;
        m_pDatabase->SetError(CString(error.what()));
    }
}

// Ignores case and returns the first match. The -1 for an unknown name is refused by Readable, so
// the overloads taking a name need no check of their own.
int CADORecordset::FindField(const CString& strName) const
{
    for (std::size_t i = 0; i < m_vecFields.size(); ++i)
        if (m_vecFields[i].m_strName.CompareNoCase(strName) == 0)
            return static_cast<int>(i);
    return -1;
}

// The order of the tests matters: IsNull is asked only when a statement, a current row and a valid
// column exist.
bool CADORecordset::Readable(int nIndex) const
{
    return m_pStatement && !m_bEOF && nIndex >= 0 && nIndex < GetFieldCount() && !m_pStatement->IsNull(nIndex);
}

// FALSE does not prove there is a value: it is also the answer without a current row or for a bad
// index.
BOOL CADORecordset::IsFieldNull(int nIndex) const
{
    return m_pStatement && !m_bEOF && nIndex >= 0 && nIndex < GetFieldCount() && m_pStatement->IsNull(nIndex);
}

BOOL CADORecordset::GetFieldValue(int nIndex, CString& strValue) const
{
    // On FALSE, which includes a NULL column, the caller's variable is left unchanged; the other
    // overloads do the same.
    if (!Readable(nIndex))
        return FALSE;
    strValue = CString(m_pStatement->ColumnText(nIndex));
    return TRUE;
}

BOOL CADORecordset::GetFieldValue(int nIndex, double& dValue) const
{
    if (!Readable(nIndex))
        return FALSE;
    dValue = m_pStatement->ColumnDouble(nIndex);
    return TRUE;
}

BOOL CADORecordset::GetFieldValue(int nIndex, long& lValue) const
{
    if (!Readable(nIndex))
        return FALSE;
    lValue = static_cast<long>(m_pStatement->ColumnInt(nIndex));
    return TRUE;
}

BOOL CADORecordset::GetFieldValue(const CString& strName, CString& strValue) const
{
    return GetFieldValue(FindField(strName), strValue);
}

BOOL CADORecordset::GetFieldValue(const CString& strName, double& dValue) const
{
    return GetFieldValue(FindField(strName), dValue);
}

BOOL CADORecordset::GetFieldValue(const CString& strName, long& lValue) const
{
    return GetFieldValue(FindField(strName), lValue);
}
