#pragma once
// CADORecordset: the rows of one table of a CADODatabase, read forward. The only query it
// runs is "SELECT * FROM <table>": the table name must be one of the database's tables or
// views (its schema is asked), so no text from outside ever becomes SQL.

#include "afx/core/CString.h"
#include "afx/core/Types.h"
#include "basekit/db/AdoTypes.h"

#include <memory>
#include <vector>

class CADODatabase;
class SqliteStatement;

class CADORecordset {
public:
    explicit CADORecordset(CADODatabase* pDatabase);
    CADORecordset(const CADORecordset&) = delete;
    CADORecordset& operator=(const CADORecordset&) = delete;
    ~CADORecordset();

    // "SELECT * FROM <table>" (any case; the name may be quoted with "", [] or ``) or the
    // bare table name. FALSE with the database's error text for anything else.
    BOOL Open(const CString& strSource);
    void Close();
    BOOL IsOpen() const { return m_pStatement != nullptr; }

    int GetFieldCount() const { return static_cast<int>(m_vecFields.size()); }
    BOOL GetFieldInfo(int nIndex, CADOFieldInfo* pInfo) const;
    const std::vector<CADOFieldInfo>& GetFields() const { return m_vecFields; }

    BOOL IsEOF() const { return m_bEOF; }
    void MoveFirst();
    void MoveNext();
    long GetRecordCount() const { return m_lRecordCount; }

    // Values of the current row by column index or name; FALSE at EOF, for an unknown
    // column, or for NULL (the out-argument is then untouched).
    BOOL GetFieldValue(int nIndex, CString& strValue) const;
    BOOL GetFieldValue(const CString& strName, CString& strValue) const;
    BOOL GetFieldValue(int nIndex, double& dValue) const;
    BOOL GetFieldValue(const CString& strName, double& dValue) const;
    BOOL GetFieldValue(int nIndex, long& lValue) const;
    BOOL GetFieldValue(const CString& strName, long& lValue) const;
    BOOL IsFieldNull(int nIndex) const;

private:
    int FindField(const CString& strName) const;
    bool Readable(int nIndex) const;
    void Step();

    CADODatabase* m_pDatabase;
    std::unique_ptr<SqliteStatement> m_pStatement;
    std::vector<CADOFieldInfo> m_vecFields;
    bool m_bEOF = true;
    long m_lRecordCount = 0;
};
