#pragma once
// CADODatabase: the project database opened through a connection string of the form
// "Provider=...;Data Source=<path>". The data source must be an existing SQLite file; any
// other file is refused with a clear message, and nothing is ever created by opening.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <vector>

struct sqlite3;

class CADODatabase
{
public:
    CADODatabase() = default;
    CADODatabase(const CADODatabase&) = delete;
    CADODatabase& operator=(const CADODatabase&) = delete;
    ~CADODatabase();

    BOOL Open(const CString& strConnection);
    void Close();
    BOOL IsOpen() const { return m_pDatabase != nullptr; }
    // Why the last Open or query failed; empty after success.
    const CString& GetLastErrorString() const { return m_strLastError; }

    // Tables and views of the database, from its schema.
    std::vector<CString> GetTableNames() const;
    bool HasTable(const CString& strTable) const;

    // The file named by "Data Source" of a connection string; '\' becomes '/'.
    static CString GetDataSource(const CString& strConnection);

private:
    friend class CADORecordset;
    void SetError(const CString& strError) { m_strLastError = strError; }

    sqlite3* m_pDatabase = nullptr;
    CString m_strLastError;
};
