#pragma once
// The factory of the data mapper and of new subjects. One mapper per project
// database is kept and shared; callers never free it. The host sets the
// project folder when it opens a project; without one the mapper is an empty
// in-memory database that finds nothing.

#include "afx/core/CString.h"

#include <memory>
#include <string>

class IDBMapper;
class ISubject;
class CDBMapper;

class CFactory
{
public:
    static CFactory* Instance();

    // The project folder whose "Data/quorlog.mdb" the mapper opens; an empty path closes it.
    void SetProjectPath(const CString& strProjectPath);
    CString GetProjectPath() const { return m_projectPath; }

    // Never null: callers use the mapper at once. When the project database cannot be
    // opened the mapper is an empty one that finds nothing, and GetOpenError says why.
    IDBMapper* CreateDBMapper();
    const std::string& GetOpenError() const { return m_openError; }
    // A new, empty subject of that kind owned by the caller: 2 is a query subject; null for other kinds.
    ISubject* CreateSubject(int nSubjectType);

    static std::string DatabasePathOf(const CString& strProjectPath);

private:
    CFactory();
    ~CFactory();

    CString m_projectPath;
    std::unique_ptr<CDBMapper> m_mapper;
    std::string m_openError;
};
