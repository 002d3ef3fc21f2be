#pragma once
// The host's data side, without windows: the open project (g_project), the service
// manager with the loaded logs, and the import of cell tables into the project
// database. Every operation answers with what went wrong in the user's words and leaves
// what was open before as it was.

#include <memory>
#include <string>
#include <vector>

#include "afx/core/CString.h"
#include "basekit/csv/LogIssue.h"

class CServiceManager;
class ILogFile;
class ISubject;
class MapperNetworkCells;
class ProjectLock;

// One network a cell table can be imported for.
struct CellNetwork {
    const char* name;  // as the user picks it
    int protocol;  // picks the project database's cell table and fills tbl_Cell's protocol column
};

// What an import did: the summary line and one line per refused row.
struct CellImportOutcome {
    // The file was read and its accepted rows written (summary and refusedRows say why not): false
    // also when every row was refused, or when a replacement had no cell to put in.
    bool ok = false;
    int imported = 0;
    CString summary;
    std::vector<CString> refusedRows;
};

// What the user is told of a log: a summary and the problems it is about, one line each.
struct LogReport {
    CString summary;
    std::vector<CString> lines;
};

// What opening a log did: the log, null when nothing could be read, and the reports, one
// per kind of problem (skipped rows, streams without rows, messages numbered for want of
// MessageIDs).
struct LogOpenOutcome {
    ILogFile* log = nullptr;
    std::vector<LogReport> reports;
};

class QuillSession {
public:
    static constexpr const char* kNoProject = "请先打开或新建一个项目";

    QuillSession();
    ~QuillSession();
    QuillSession(const QuillSession&) = delete;
    QuillSession& operator=(const QuillSession&) = delete;

    // Whether this run may save the projects it opens (so it does unless told otherwise). Such a
    // run holds the lock of the open project (ProjectLock.h), and a project that another such run
    // holds is refused, so that neither overwrites what the other saves.
    void SetMaySave(bool maySave) { m_maySave = maySave; }
    // Whether folder's project would open or could be made, with the reason when not, asked before
    // the caller closes anything of the open one (its windows take their layers out of the open
    // project as they close). Each takes the project's lock, which OpenProject or CreateProject
    // keeps: a project another run holds is refused.
    bool CanOpenProject(const CString& folder, CString* error);
    bool CanCreateProject(const CString& folder, CString* error);
    // Opens an existing project folder (a folder without project file starts a new
    // project there). The logs of the previous project are closed. The project opens also
    // when its database cannot be used; DatabaseProblem then says why.
    bool OpenProject(const CString& folder, CString* error);
    // A folder that holds neither a project file nor a project database: opening it starts a new
    // project there, and its database is made.
    static bool IsNewProjectFolder(const CString& folder);
    // Makes a new project folder with its database and opens it.
    bool CreateProject(const CString& folder, CString* error);
    bool HasProject() const;
    CString ProjectPath() const;
    // Why the open project's database cannot be used (there is then no mapper, and the
    // analyses have no cells); empty when it is open.
    const CString& DatabaseProblem() const { return m_databaseProblem; }

    // Loads a log, or says why it cannot.
    LogOpenOutcome OpenLog(const CString& path);

    static const std::vector<CellNetwork>& CellNetworks();
    // The network of a protocol code (Protocol::CodeOfName); null for one without a cell table.
    static const CellNetwork* CellNetworkOf(int protocol);
    // The names of CellNetworks() in their order, as a list for the user.
    static std::string CellNetworkNames();
    // Imports a cell CSV into the open project's database for the network; with replace its cells
    // take the place of the network's cells, in one transaction (the old cells stay unless it
    // succeeds).
    CellImportOutcome ImportCellTable(const CString& csvPath, const CellNetwork& network, bool replace = false);
    // The network the file's header or name suggest; null when neither suggests one with a cell table.
    static const CellNetwork* SuggestedCellNetwork(const CString& csvPath);

    // The network's cells (those that meet the condition, all with an empty one) read afresh from
    // the project database into the cell subject of that map window, network and layer type, which
    // the session keeps (the window's layer of that type observes it) until another project opens;
    // null with the reason.
    ISubject* LoadNetworkCells(const CString& window, const CellNetwork& network, int layerType, CString* error,
                               const CString& condition = CString());

    CServiceManager& Services() { return *m_services; }

    // "file:line: message" of a problem, as the user reads it.
    static CString DescribeIssue(const LogIssue& issue);

private:
    // Takes the lock of folder's project for OpenProject or CreateProject (m_nextLock); false, with
    // the reason, for a project another run holds.
    bool LockProject(const CString& folder, CString* error);
    void CloseLogs();
    void KeepLockOf(const CString& folder);
    // Points the mapper at the project database again and hands its cells to the analyses;
    // DatabaseProblem says why when it cannot.
    void ReloadMapper();

    bool m_maySave = true;
    // The lock of the open project, and the one LockProject took for the project to open next.
    std::unique_ptr<ProjectLock> m_projectLock;
    std::unique_ptr<ProjectLock> m_nextLock;
    // Declared before the service manager, which refers to it, so it outlives it.
    std::unique_ptr<MapperNetworkCells> m_networkCells;
    std::unique_ptr<CServiceManager> m_services;
    CString m_databaseProblem;
    struct CellFeed {
        CString window;
        int protocol;
        int layerType;
        std::unique_ptr<ISubject> subject;
    };
    std::vector<CellFeed> m_cellFeeds;
};
