/*
 * Keeps one project open with its lock, logs, database mapper and cell subjects, and puts failures
 * into words for the user. Opening or creating follows a fixed order: take the lock into
 * m_nextLock, let g_project open the folder, move the lock to m_projectLock, close the old logs,
 * then rebuild what hangs on the mapper. A failure before the lock moves leaves the previous logs,
 * lock and mapper in place. Imports write through a connection of their own and reload the mapper,
 * through which LoadNetworkCells fills its subjects.
 */
#include "QuillSession.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <iterator>

#include "MapperNetworkCells.h"
#include "ProjectDatabaseText.h"
#include "ProjectLock.h"
#include "basekit/SystemState.h"
#include "basekit/db/SqliteConnection.h"
#include "basekit/naming/ProtocolNames.h"
#include "basekit/project/CProject.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/ILogFile.h"
#include "feedsource/log/LogNotices.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/CellTableNetwork.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "forgeworks/db/ProjectDatabaseError.h"
#include "forgeworks/mapper/CDBMapper.h"
#include "listenkit/ISubject.h"

namespace {

std::string JoinedNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        // The separator goes before each name but the first, so "A" and "B" give "A、B" and an
        // empty list gives empty text.
        if (!text.empty())
            text += "、";
        text += name;
    }
    return text;
}

}  // namespace

QuillSession::QuillSession()
    // g_project is one object for the whole run, so its IE table outlives the catalog.
    : m_services(
          std::make_unique<CServiceManager>(std::make_shared<ParametersColumnCatalog>(*g_project->GetParameters()),
                                            [](std::string_view name) { return g_project->GetEventID(CString(name)); }))
{}

// Defaulted here and not in the header, because the unique_ptr members hold types the header only
// forward-declares, and deleting them needs the full definitions.
QuillSession::~QuillSession() = default;

// The mapper reads the project database again, so views see what changed in it; the
// analyses that need the network's cells (coverage, neighbours) read them through it.
void QuillSession::ReloadMapper()
{
    // The service manager refers to m_networkCells, so it has to let go of the object before the
    // next line destroys it.
    m_services->SetNetworkCells(nullptr);
    m_networkCells.reset();
    // Destroys the subjects that LoadNetworkCells handed out. Their pointers end here, after an
    // import as well as after a change of project.
    m_cellFeeds.clear();
    m_databaseProblem.Empty();
    CFactory* factory = CFactory::Instance();
    // Going through the empty path makes the next call a change of path even when the project
    // stays the same, as after an import.
    factory->SetProjectPath("");
    factory->SetProjectPath(g_project->GetPath());
    IDBMapper* mapper = factory->CreateDBMapper();
    if (!mapper) {
        // Without an open error the problem text stays empty although there is no mapper.
        if (factory->GetOpenError())
            m_databaseProblem = DescribeProjectDatabaseError(*factory->GetOpenError());
        return;
    }
    m_networkCells = std::make_unique<MapperNetworkCells>(*mapper);
    m_services->SetNetworkCells(m_networkCells.get());
}

bool QuillSession::LockProject(const CString& folder, CString* error)
{
    const auto locks = [&](const std::unique_ptr<ProjectLock>& lock) { return lock && lock->Locks(folder); };
    // Nothing is taken when this run may not save, or when either lock already covers the folder.
    // That is how OpenProject can follow CanOpenProject without being refused by its own lock.
    if (!m_maySave || locks(m_projectLock) || locks(m_nextLock))
        return true;
    auto lock = std::make_unique<ProjectLock>(folder);
    // A refused lock dies with the local pointer, so m_nextLock keeps what it had.
    if (!lock->Refusal().IsEmpty()) {
        if (error)
            *error = lock->Refusal();
        return false;
    }
    // The open project's lock is left alone: until KeepLockOf runs, this run can hold both, and a
    // failed opening costs the current project nothing.
    m_nextLock = std::move(lock);
    return true;
}

// Once folder's project is open: the lock LockProject took for it is the one held from now on (none
// when it could not be had), unless this run held that project's lock already.
void QuillSession::KeepLockOf(const CString& folder)
{
    // Moving the new lock in destroys the old one, so the previous project is released only now
    // that the next one is open. With A open and B waiting, A's lock goes and B's stays; when A is
    // opened again, its lock is never let go in between.
    if (!m_projectLock || !m_projectLock->Locks(folder))
        m_projectLock = std::move(m_nextLock);
    m_nextLock.reset();
}

bool QuillSession::CanOpenProject(const CString& folder, CString* error)
{
    if (!LockProject(folder, error))
        return false;
    // On success the lock stays in m_nextLock for the OpenProject call to come; on failure it is
    // dropped below, so that a folder which is not opened does not stay locked.
    if (g_project->CanOpen(folder, error))
        return true;
    m_nextLock.reset();
    return false;
}

bool QuillSession::OpenProject(const CString& folder, CString* error)
{
    // Locked before project.json is read: what this run saves is based on what it reads now.
    if (!LockProject(folder, error))
        return false;
    if (!g_project->Open(folder, error)) {
        // Only the waiting lock is given up; the logs and the mapper have not been touched yet.
        m_nextLock.reset();
        return false;
    }
    KeepLockOf(folder);
    // The old logs close only after the new project has opened, and before the mapper is rebuilt
    // for it.
    CloseLogs();
    ReloadMapper();
    return true;
}

bool QuillSession::IsNewProjectFolder(const CString& folder)
{
    const QFileInfo info(folder.ToQString());
    // A path that does not exist or is a file gives false, as isDir fails first. A folder with
    // only a database is not new either.
    return info.isDir() && !QFileInfo::exists(QDir(info.filePath()).filePath(CProject::kProjectFileName)) &&
           !QFileInfo::exists(QString::fromStdString(CFactory::DatabasePathOf(folder)));
}

bool QuillSession::CanCreateProject(const CString& folder, CString* error)
{
    // Only the project file makes a folder count as a project here; a database already lying there
    // is opened by the code below.
    if (QFileInfo::exists(QDir(folder.ToQString()).filePath(CProject::kProjectFileName))) {
        if (error)
            error->Format("%s 已经是一个项目，请用“打开项目”", folder.GetString());
        return false;
    }
    try {
        // Made before the project file, so that a folder whose database cannot be used is left
        // as it was; every table is made now, so the mapper opened below finds it complete.
        ProjectDatabase::Open(CFactory::DatabasePathOf(CString::FromQString(QDir(folder.ToQString()).absolutePath())));
    }
    catch (const ProjectDatabaseError& e) {
        if (error)
            *error = DescribeProjectDatabaseError(e);
        return false;
    }
    // On success the lock waits in m_nextLock. CreateProject runs this whole check again, and
    // LockProject then finds the lock already held.
    return LockProject(folder, error);
}

bool QuillSession::CreateProject(const CString& folder, CString* error)
{
    // Create runs only if the check passed, and either failure drops the waiting lock.
    if (!CanCreateProject(folder, error) || !g_project->Create(folder, error)) {
        m_nextLock.reset();
        return false;
    }
    KeepLockOf(folder);
    CloseLogs();
    ReloadMapper();
    return true;
}

bool QuillSession::HasProject() const
{
    return !g_project->GetPath().IsEmpty();
}

CString QuillSession::ProjectPath() const
{
    return g_project->GetPath();
}

namespace {

// A report of problems of one kind, with one line for each.
void AddReport(LogOpenOutcome& outcome, const CString& summary, const std::vector<LogIssue>& problems)
{
    LogReport& report = outcome.reports.emplace_back();
    report.summary = summary;
    for (const LogIssue& problem : problems)
        report.lines.push_back(QuillSession::DescribeIssue(problem));
}

// A notice of some of the log's streams: wholeLog names the log, someStreams also counts them.
void AddNotices(LogOpenOutcome& outcome, const std::vector<LogIssue>& notices, const char* wholeLog,
                const char* someStreams)
{
    if (notices.empty())
        return;
    const CString name = outcome.log->GetDisplayName();
    CString summary;
    // Takes one notice as one stream. In a log of three streams, three notices give the wholeLog
    // text and one notice gives someStreams with the count 1. Both are format strings: wholeLog
    // takes the name, someStreams the name and then an int, in that order.
    if (notices.size() == outcome.log->GetStreams().size())
        summary.Format(wholeLog, name.GetString());
    else
        summary.Format(someStreams, name.GetString(), static_cast<int>(notices.size()));
    AddReport(outcome, summary, notices);
}

}  // namespace

LogOpenOutcome QuillSession::OpenLog(const CString& path)
{
    std::vector<LogIssue> problems;
    LogOpenOutcome outcome;
    outcome.log = m_services->OpenLog(path.str(), problems);
    CString summary;
    // Without a log there is no display name, so the summary uses the path, and all problems go
    // into one report unsorted.
    if (!outcome.log) {
        summary.Format("日志 %s 无法读取", path.GetString());
        AddReport(outcome, summary, problems);
        return outcome;
    }
    // The notices leave the data usable; every other problem skipped a line.
    std::vector<LogIssue> skipped, withoutRows, withoutIds;
    for (LogIssue& problem : problems) {
        // The kind is told by the message text alone, so a notice whose wording differs from the
        // LogNotice constants would be counted as skipped lines.
        std::vector<LogIssue>& kind = problem.message == LogNotice::kNoRows        ? withoutRows
                                      : problem.message == LogNotice::kNoMessageId ? withoutIds
                                                                                   : skipped;
        kind.push_back(std::move(problem));
    }
    if (!skipped.empty()) {
        // One issue can stand for several problems: two issues with counts 3 and 1 are announced
        // as 4, with two lines below the summary.
        std::size_t count = 0;
        for (const LogIssue& problem : skipped)
            count += problem.count;
        summary.Format("日志 %s：%zu 处问题，有问题的行已跳过", outcome.log->GetDisplayName().GetString(), count);
        AddReport(outcome, summary, skipped);
    }
    AddNotices(outcome, withoutRows, "日志 %s 没有数据行，已打开但其中没有消息",
               "日志 %s 有 %d 个流没有数据行，这些流已打开但其中没有消息");
    AddNotices(outcome, withoutIds, "日志 %s 没有 MessageID 列，消息按行序从 0 起编号",
               "日志 %s 有 %d 个流没有 MessageID 列，这些流的消息按行序从 0 起编号");
    return outcome;
}

ISubject* QuillSession::LoadNetworkCells(const CString& window, const CellNetwork& network, int layerType,
                                         CString* error, const CString& condition)
{
    // Two causes end in a null mapper, no project or an unusable database, and the error text
    // below tells them apart by asking HasProject again.
    IDBMapper* mapper = HasProject() ? CFactory::Instance()->CreateDBMapper() : nullptr;
    if (!mapper) {
        if (error)
            *error = HasProject() ? m_databaseProblem : CString(kNoProject);
        return nullptr;
    }
    // The condition is not part of the key: loading the same window, network and layer type with
    // another condition fills the same subject, so its observers keep their source.
    auto feed = std::find_if(m_cellFeeds.begin(), m_cellFeeds.end(), [&](const CellFeed& candidate) {
        return candidate.window == window && candidate.protocol == network.protocol && candidate.layerType == layerType;
    });
    if (feed == m_cellFeeds.end()) {
        m_cellFeeds.push_back(
            {window, network.protocol, layerType, std::unique_ptr<ISubject>(CFactory::Instance()->CreateSubject(2))});
        // push_back may have moved the elements, so the iterator is fetched anew. The subjects
        // live behind unique_ptr, so pointers handed out earlier survive the move.
        feed = std::prev(m_cellFeeds.end());
    }
    if (!mapper->LoadCellsToSubject(0, feed->subject.get(), network.protocol, condition)) {
        if (error) {
            error->Format("无法从项目数据库读取%s小区", network.name);
            // The detailed reason is read from CDBMapper; with another kind of mapper, or an empty
            // text, the general sentence stands alone.
            if (const auto* reading = dynamic_cast<const CDBMapper*>(mapper);
                reading && !reading->GetLastError().empty())
                *error += CString("：") + reading->GetLastError().c_str();
        }
        return nullptr;
    }
    return feed->subject.get();
}

void QuillSession::CloseLogs()
{
    for (const auto& [path, log] : m_services->GetLogFileList())
        m_services->CloseLog(path);
}

// Built on the first call and constant from then on, so pointers to its elements, such as those
// CellNetworkOf returns, hold for the rest of the run.
const std::vector<CellNetwork>& QuillSession::CellNetworks()
{
    // Every technology the project database keeps cells of, in the order of the protocol table.
    static const std::vector<CellNetwork> networks = [] {
        std::vector<CellNetwork> list;
        for (const auto& [name, code] : Protocol::kNameCodes)
            if (CellSchema::CellTableOfProtocol(code))
                list.push_back({name, code});
        return list;
    }();
    return networks;
}

const CellNetwork* QuillSession::CellNetworkOf(int protocol)
{
    for (const CellNetwork& network : CellNetworks())
        if (network.protocol == protocol)
            return &network;
    return nullptr;
}

std::string QuillSession::CellNetworkNames()
{
    std::vector<std::string> names;
    for (const CellNetwork& network : CellNetworks())
        names.emplace_back(network.name);
    return JoinedNames(names);
}

const CellNetwork* QuillSession::SuggestedCellNetwork(const CString& csvPath)
{
    // A suggested protocol without a cell table is not in the list and so becomes null here.
    return CellNetworkOf(CellTableNetwork::SuggestForFile(csvPath.str()));
}

namespace {

// The summary of an import that was read: what it wrote, or why it wrote nothing.
CString ImportSummary(const CellImportReport& report, const CellNetwork& network, const char* fileName)
{
    CString summary;
    // Success is split by mode and failure by whether rows were refused: a replacement that
    // removed 120 cells, imported 118 and refused 2 rows names all three numbers, while a failure
    // with no refused rows means the table held no cells.
    if (!report.Failed() && report.replacement)
        summary.Format("%s 小区表 %s：原有的 %d 个小区已替换为 %d 个小区，拒绝 %d 行", network.name, fileName,
                       report.removed, report.imported, report.refusedRows);
    else if (!report.Failed())
        summary.Format("%s 小区表 %s：导入 %d 个小区，拒绝 %d 行", network.name, fileName, report.imported,
                       report.refusedRows);
    else if (report.refusedRows == 0)
        summary.Format("%s 小区表 %s 中没有小区", network.name, fileName);
    else
        summary.Format("%s 小区表 %s：%d 行全部被拒绝，没有导入任何小区", network.name, fileName, report.refusedRows);
    // A failed replacement says that the old cells remain. The hint to replace is for failed
    // additions with duplicate rows, where the cells may be in the project already.
    if (report.Failed() && report.replacement) {
        summary += CString("，原有的") + network.name + "小区保持不变";
    }
    else if (report.Failed() && report.duplicateRows > 0) {
        CString hint;
        hint.Format(
            "（已在项目中的小区不会重复导入；要用这个表替换项目中的%s小区，请用“替换小区表”或 --replace-cells）",
            network.name);
        summary += hint;
    }
    return summary;
}

}  // namespace

CellImportOutcome QuillSession::ImportCellTable(const CString& csvPath, const CellNetwork& network, bool replace)
{
    CellImportOutcome outcome;
    if (!HasProject()) {
        outcome.summary = kNoProject;
        return outcome;
    }
    const CellTable* table = CellSchema::CellTableOfProtocol(network.protocol);
    if (!table) {
        outcome.summary.Format("没有 %s 的小区表", network.name);
        return outcome;
    }
    CellImportReport report;
    try {
        // The connection lives only inside the try block, so it is closed before ReloadMapper
        // opens the database again.
        const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(g_project->GetDatabasePath().str());
        report = CellTableImporter::ImportFile(*db, csvPath.str(), *table, network.protocol,
                                               replace ? CellImportMode::Replace : CellImportMode::Add);
    }
    catch (const ProjectDatabaseError& e) {
        // Both handlers return before ReloadMapper, so the mapper and the cell subjects in use
        // stay as they are.
        outcome.summary = DescribeProjectDatabaseError(e);
        return outcome;
    }
    catch (const std::exception& e) {
        outcome.summary.Format("小区表 %s 导入失败（%s），项目数据库未被改动", csvPath.GetString(), e.what());
        return outcome;
    }
    // Runs even when every row was refused, since any import that did not throw gets this far.
    ReloadMapper();
    for (const LogIssue& issue : report.refused)
        outcome.refusedRows.push_back(DescribeIssue(issue));
    outcome.ok = !report.Failed();
    outcome.imported = report.imported;
    // Kept in a variable because the formats below use its constData pointer, which must not
    // outlive the array.
    const QByteArray fileName = QFileInfo(csvPath.ToQString()).fileName().toUtf8();
    // A file refused as a whole has no row counts to report, so it gets the missing columns if
    // they are known, or else a general sentence.
    if (!report.fileRefused)
        outcome.summary = ImportSummary(report, network, fileName.constData());
    else if (!report.missingColumns.empty())
        outcome.summary.Format("小区表 %s 缺少 %s 列，无法导入", fileName.constData(),
                               JoinedNames(report.missingColumns).c_str());
    else
        outcome.summary.Format("小区表 %s 无法导入", fileName.constData());
    return outcome;
}

CString QuillSession::DescribeIssue(const LogIssue& issue)
{
    CString text;
    text.Format("%s:%d: %s", issue.file.c_str(), issue.line, issue.message.c_str());
    return text;
}
