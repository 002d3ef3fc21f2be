#include "QuillHost.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "QuillSession.h"
#include "ScreenshotOutput.h"
#include "UserReport.h"
#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "feedsource/CServiceManager.h"
#include "panehost/ViewEntryPoints.h"

namespace {

// Lays the shown window's frame out, then writes it as a user would see it (the picture is
// taken after the idle update of commands); the run's exit code.
int SaveScreenshot(QuillMainWindow& window, const CString& path)
{
    QApplication::processEvents();
    window.MainFrame().RecalcLayout();
    QApplication::processEvents();
    return WriteScreenshot(window.MainFrame(), path);
}

// Every cell table of the command line, each reported as the import menu reports it; false when
// nothing of one could be imported.
bool ImportCellTables(QuillMainWindow& window, const std::vector<CellImport>& imports)
{
    bool allImported = true;
    for (const CellImport& cells : imports)
        allImported = window.ImportCells(cells.file, *cells.network, cells.replace) && allImported;
    return allImported;
}

// The command line's steps on its map window, in their order; each one that fails is told, and
// the others still run. False when one failed.
bool RunMapSteps(QuillMainWindow& window, const QuillOptions& options)
{
    bool allDone = true;
    for (const MapStep* step : StepsInRunOrder(options)) {
        CString error;
        if (!step->row->run(window, options.window, *step, &error)) {
            UserReport::Error(error);
            allDone = false;
        }
    }
    return allDone;
}

}  // namespace

int RunQuillHost(const QuillOptions& options)
{
    if (options.Headless())
        UserReport::SetHeadless();
    // The host's application is made first, so that it, not the plug-in's, is the primary one.
    CWinApp app(kProductCaption);

    std::string loadError;
    std::unique_ptr<GeopanePlugin> plugin = GeopanePlugin::Load(GeopanePlugin::DefaultCandidates(), loadError);
    if (!plugin) {
        UserReport::Error(loadError.c_str());
        return 1;
    }
    if (UserReport::ResourceErrors())
        return 1;
    QuillSession session;
    // A run without a display that does not save leaves the project to the run that may.
    session.SetMaySave(!options.Headless() || options.save);
    if (options.serialRoad)
        session.Services().SetStreamRoad(StreamRoad::Serial);
    QuillMainWindow window(session, *plugin, app);
    CString error;
    if (!window.Initialise(&error)) {
        UserReport::Error(error);
        return 1;
    }
    // Shown before the project opens, so that its map windows are made in a shown MDI area,
    // which activates one of them once; a hidden area's first show activates each in turn.
    window.show();

    // Opening a folder without a project makes one there; a run without a display says so.
    if (options.Headless() && QuillSession::IsNewProjectFolder(options.project))
        std::fprintf(stderr, "quill: 文件夹 %s 中没有项目，正在那里新建项目\n", options.project.GetString());
    bool projectOpen = true;
    if (!options.project.IsEmpty() && !window.OpenProject(options.project, &error)) {
        UserReport::Error(error);
        if (options.Headless())
            return 1;
        projectOpen = false;
    }
    // Before the logs and the map window of the command line, which then find the cells.
    if (projectOpen && !ImportCellTables(window, options.cellImports) && options.Headless())
        return 1;
    if (!options.logs.empty() && !window.OpenLogs(options.logs) && options.Headless())
        return 1;
    std::vector<CString> maps;
    // Made absolute on its bytes: a file name that is no UTF-8 (GBK, from Windows) would not
    // survive a QString.
    for (const CString& map : options.maps) {
        std::error_code failed;
        const std::filesystem::path absolute = std::filesystem::absolute(map.str(), failed);
        maps.push_back(failed ? map : CString(absolute.string()));
    }
    // A headless run draws and writes what did open, then ends with a failure for the rest.
    MapFilesNotOpened mapsNotOpened;
    if (projectOpen && !options.window.IsEmpty()) {
        if (!window.ShowMapWindow(options.window, maps, &error, &mapsNotOpened)) {
            UserReport::Error(error);
            if (options.Headless())
                return 1;
        }
        else {
            if (options.Headless()) {
                for (const CString& map : mapsNotOpened.failed)
                    UserReport::Error("--map " + map + "：地图文件无法打开");
                for (const CString& map : mapsNotOpened.nameTaken)
                    UserReport::Error("--map " + map + "：地图窗口 " + options.window +
                                      " 中已有与它同名的图层（来自另一个文件），没有打开");
            }
            if (!RunMapSteps(window, options) && options.Headless())
                return 1;
        }
    }
    if (options.save) {
        QApplication::processEvents();
        if (!window.SaveProject(&error)) {
            UserReport::Error(error);
            return 1;
        }
    }
    if (!options.printMap.IsEmpty()) {
        QApplication::processEvents();
        if (!window.PrintMapWindow(options.window, options.printMap, &error)) {
            UserReport::Error(error);
            return 1;
        }
    }
    // The picture does not wait for the layers' files, which may still be written behind it.
    const int screenshotStatus = options.screenshot.IsEmpty() ? 0 : SaveScreenshot(window, options.screenshot);
    // A headless run ends once they are written; a layer that could not be written is told
    // when its write fails, and the run fails for it.
    const bool allMapsOpened = mapsNotOpened.failed.empty() && mapsNotOpened.nameTaken.empty();
    const int mapStatus = options.Headless() && (!allMapsOpened || !window.LayersWritten()) ? 1 : 0;
    if (!options.screenshot.IsEmpty())
        return screenshotStatus != 0 ? screenshotStatus : mapStatus;
    if (options.Headless())
        return mapStatus;
    return QApplication::exec();
}
