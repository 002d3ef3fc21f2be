#pragma once
// The factory of the data mapper and of new subjects. One mapper per project
// database is kept and shared; callers never free it. The host sets the
// project folder when it opens a project.

#include "afx/core/CString.h"
#include "forgeworks/db/ProjectDatabaseError.h"

#include <memory>
#include <optional>
#include <string>

class IDBMapper;
class ISubject;
class CDBMapper;

class CFactory {
public:
    static CFactory* Instance();

    // The project folder whose "Data/quorlog.mdb" the mapper opens; an empty path closes it.
    // Setting the same folder again keeps an open mapper and tries a refused database again.
    void SetProjectPath(const CString& strProjectPath);
    CString GetProjectPath() const { return m_projectPath; }

    // The project's mapper, opened on first use. Null without a project, and when the project
    // database cannot be used: GetOpenError then says why, and the file is left as it was.
    // A refused database is not tried again until the project path is set.
    IDBMapper* CreateDBMapper();
    const std::optional<ProjectDatabaseError>& GetOpenError() const { return m_openError; }
    // A new, empty subject of that kind owned by the caller: 2 is a query subject; null for other kinds.
    ISubject* CreateSubject(int nSubjectType);

    static std::string DatabasePathOf(const CString& strProjectPath);

private:
    CFactory();
    ~CFactory();

    CString m_projectPath;
    std::unique_ptr<CDBMapper> m_mapper;
    std::optional<ProjectDatabaseError> m_openError;
};
