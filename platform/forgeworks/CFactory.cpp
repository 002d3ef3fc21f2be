/*
 * Opens the project's database on first demand and keeps the outcome, mapper or error, until
 * SetProjectPath discards it.
 */
#include "forgeworks/CFactory.h"

#include "forgeworks/mapper/CDBMapper.h"
#include "forgeworks/query/CQuerySubject.h"

CFactory::CFactory() = default;
CFactory::~CFactory() = default;

CFactory* CFactory::Instance()
{
    static CFactory factory;
    return &factory;
}

std::string CFactory::DatabasePathOf(const CString& strProjectPath)
{
    std::string folder = strProjectPath.str();
    // "proj//" and "proj" both give "proj/Data/quorlog.mdb".
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder + "/Data/quorlog.mdb";
}

void CFactory::SetProjectPath(const CString& strProjectPath)
{
    if (strProjectPath == m_projectPath && m_mapper)
        return;
    m_projectPath = strProjectPath;
    // Mapper pointers handed out earlier dangle from here on.
    m_mapper.reset();
    m_openError.reset();
}

IDBMapper* CFactory::CreateDBMapper()
{
    if (!m_mapper && !m_openError && !m_projectPath.IsEmpty()) {
        try {
            m_mapper = std::make_unique<CDBMapper>(DatabasePathOf(m_projectPath));
        }
        catch (const ProjectDatabaseError& error) {
            // Keeping the error stops later calls from reopening the file; other exception types
            // pass through to the caller.
            m_openError = error;
        }
    }
    return m_mapper.get();
}

ISubject* CFactory::CreateSubject(int nSubjectType)
{
    return nSubjectType == 2 ? new CQuerySubject : nullptr;
}
