// The host's drive-test logs: opened with their refused rows told, traced on a map window, and
// closed after every map window has let go of their layers.
#include <QFileDialog>
#include <QFileInfo>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "QuillSession.h"
#include "StreamTreeDock.h"
#include "UserReport.h"
#include "afx/window/Cursors.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/ILogFile.h"
#include "panehost/CViewBase.h"

namespace {

// The key of the loaded log that log names: its path as given or made absolute, or its file
// name; empty when no loaded log has that name.
CString LoadedLogPath(IServiceManager& services, const CString& log)
{
    const QString given = QFileInfo(log.ToQString()).absoluteFilePath();
    for (const auto& [path, file] : services.GetLogFileList()) {
        if (path == log || file->GetDisplayName() == log || QFileInfo(path.ToQString()).absoluteFilePath() == given)
            return path;
    }
    return CString();
}

}  // namespace

void QuillMainWindow::OnOpenLogs()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(this, QStringLiteral("打开日志"), m_session.ProjectPath().ToQString(),
                                      QStringLiteral("日志文件 (*.csv *.txt);;所有文件 (*)"));
    if (!files.isEmpty())
        OpenLogs(ToCStrings(files));
}

bool QuillMainWindow::OpenLogs(const std::vector<CString>& paths)
{
    bool allRead = true;
    for (const CString& given : paths) {
        // Logs are known by their absolute path; one already open stays as the views use it.
        const CString path = CString::FromQString(QFileInfo(given.ToQString()).absoluteFilePath());
        if (m_session.Services().GetLogFileList().contains(path)) {
            CString text;
            text.Format("日志 %s 已经打开", path.GetString());
            UserReport::Error(text);
            continue;
        }
        LogOpenOutcome outcome;
        {
            CWaitCursor wait;
            outcome = m_session.OpenLog(path);
        }
        allRead = allRead && outcome.log != nullptr;
        for (const LogReport& report : outcome.reports)
            UserReport::Details(report.summary, report.lines, true);
    }
    m_streams->Show(m_session.Services());
    return allRead;
}

bool QuillMainWindow::ShowTrace(const CString& mapName, const CString& log, CString* error)
{
    const auto fail = [error](const CString& text) { return Refuse(error, text); };
    MapWindow* window = FindMapWindow(mapName);
    if (!window)
        return fail(CString("没有地图窗口 ") + mapName);
    const CString path = LoadedLogPath(m_session.Services(), log);
    if (path.IsEmpty())
        return fail(CString("没有打开的日志 ") + log);
    if (!m_plugin.ShowLogTrace()(window->wrapper->GetView(), m_session.Services().GetLogFileList().at(path)))
        return fail(CString("无法显示日志 ") + log + " 的路测轨迹");
    return true;
}

bool QuillMainWindow::CloseLog(const CString& log, CString* error)
{
    const CString path = LoadedLogPath(m_session.Services(), log);
    if (path.IsEmpty())
        return Refuse(error, CString("没有打开的日志 ") + log);
    // The views know a log by its path and the streams of its layers by their names.
    std::vector<CString> names{path};
    for (const auto& [name, stream] : m_session.Services().GetLogFileList().at(path)->GetStreams())
        names.push_back(name);
    ForgetClosedWindows();
    // A window that the notice leaves empty closes: its widgets go before the next one is told.
    for (const MapWindow& window : m_windows) {
        m_plugin.DoBeforeCloseLogFile()(window.wrapper->GetView(), &names);
        FinishPendingWork();
    }
    ForgetClosedWindows();
    m_session.Services().CloseLog(path);
    m_streams->Show(m_session.Services());
    // The windows' stream choices and the problem segments lose the closed streams.
    for (const MapWindow& window : m_windows)
        m_plugin.InitStreamList()(window.wrapper->GetView());
    ShowProblemSegments();
    return true;
}
