#pragma once
// CADODatabase: the project database, opened by its file's path or through a connection string
// of the form "Provider=...;Data Source=<path>". The file must be an existing SQLite file; any
// other file is refused with a clear message, and nothing is ever created by opening.
// Reads wait on the connection's busy timeout while another connection writes the file.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <memory>
#include <vector>

class SqliteConnection;

class CADODatabase {
public:
    CADODatabase();
    CADODatabase(const CADODatabase&) = delete;
    CADODatabase& operator=(const CADODatabase&) = delete;
    ~CADODatabase();

    BOOL Open(const CString& strConnection);
    // The database file at that path, taken as it is (no text of it is parsed, so a path holding
    // ';' or '=' opens as well).
    BOOL OpenFile(const CString& strPath);
    void Close();
    BOOL IsOpen() const { return m_pConnection != nullptr; }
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

    std::unique_ptr<SqliteConnection> m_pConnection;
    CString m_strLastError;
};
