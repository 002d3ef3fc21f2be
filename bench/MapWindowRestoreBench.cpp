// Reopening a project that saved many map windows, in a shown main window of the host: the
// time of OpenProject, which makes, places and activates every saved window and reopens the
// layers it saved, and of closing them again. Each runs for 100, 1000 and 5000 windows; the
// figure is the time per window, and the report holds it at 1000 and 5000 windows against
// 100 windows (goal for opening: at most 1.5, it stays linear):
// - windows without layers;
// - windows with two layers of their own each (a line and a polygon shapefile), so that the
//   project's layers grow with its windows.
// One window saved with a name of a million characters (cut to what a title takes) is timed too.
#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillSession.h"
#include "UserReport.h"
#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"
#include "basekit/project/CProject.h"
#include "make-project/BackgroundMap.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 1.5;
constexpr int kFewestWindows = 100;

// A project folder whose project file saved count windows, the middle one active, each with
// layersPerWindow layers of its own over the sample background map.
void WriteProject(const QString& folder, int count, const std::string& namePrefix, int layersPerWindow)
{
    QDir(folder).mkpath(QStringLiteral("Background"));
    const std::vector<std::string> mapFiles =
        layersPerWindow ? BackgroundMap::Write(QDir(folder).filePath("Background").toStdString(), 2000, {})
                        : std::vector<std::string>{};
    CProject project;
    CString error;
    if (!project.Create(CString::FromQString(folder), &error))
        return;
    for (int i = 0; i < count; ++i) {
        struct_GEOPANESETTING record;
        record.m_strName = CString(namePrefix + std::to_string(i));
        record.m_bIsActiveView = i == count / 2;
        const double offset = 10 + (i % 40) * 10;
        record.m_rcNormal.m_dLeft = record.m_rcNormal.m_dTop = offset;
        record.m_rcNormal.m_dRight = offset + 500;
        record.m_rcNormal.m_dBottom = offset + 400;
        for (int layer = 0; layer < layersPerWindow; ++layer) {
            const std::string& file = mapFiles[layer % mapFiles.size()];
            CMapLayerSetting setting(CString(record.m_strName.str() + "-" + std::to_string(layer)), 6);
            setting.SetFilePath(CString(file));
            project.AddMapLayerSetting(setting);
            record.m_lstLayerNames.push_back(setting.GetLayerName());
        }
        project.AddGeopane(record);
    }
    project.Save(&error);
}

// The host as quill makes it: its application first, the plug-in, the main window shown. One
// project is opened and closed first, so that what the first window loads is not in the figures.
struct Host {
    CWinApp app{kProductCaption};
    std::unique_ptr<GeopanePlugin> plugin;
    QuillSession session;
    std::unique_ptr<QuillMainWindow> window;

    Host()
    {
        UserReport::SetHeadless();
        std::string error;
        plugin = GeopanePlugin::Load(GeopanePlugin::DefaultCandidates(), error);
        if (!plugin)
            return;
        window = std::make_unique<QuillMainWindow>(session, *plugin, app);
        CString reason;
        if (!window->Initialise(&reason)) {
            window.reset();
            return;
        }
        window->show();
        QTemporaryDir dir;
        WriteProject(dir.path(), 2, "warm", 2);
        window->OpenProject(CString::FromQString(dir.path()), &reason);
        window->CloseMapWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

Host& TheHost()
{
    static auto* host = new Host;  // lives to the end: the host's windows outlive the benchmarks
    return *host;
}

// Opens the project of count windows once per iteration; timed is the restore, or the closing
// of the restored windows up to the deletion of their widgets, which the event loop does next.
void RestoreProject(benchmark::State& state, int count, const std::string& namePrefix, int layersPerWindow,
                    bool timeClosing)
{
    Host& host = TheHost();
    if (!host.window) {
        state.SkipWithError("the host could not start");
        return;
    }
    QTemporaryDir dir;
    WriteProject(dir.path(), count, namePrefix, layersPerWindow);
    const CString folder = CString::FromQString(dir.path());
    for (auto _ : state) {
        if (timeClosing)
            state.PauseTiming();
        CString error;
        if (!host.window->OpenProject(folder, &error)) {
            state.SkipWithError(error.GetString());
            break;
        }
        if (timeClosing)
            state.ResumeTiming();
        else
            state.PauseTiming();
        host.window->CloseMapWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!timeClosing)
            state.ResumeTiming();
    }
    state.counters["windows"] = count;
}

void WindowCounts(benchmark::internal::Benchmark* registration)
{
    registration->Arg(kFewestWindows)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void BM_RestoreEmptyWindows(benchmark::State& state)
{
    RestoreProject(state, static_cast<int>(state.range(0)), "W", 0, false);
}
BENCHMARK(BM_RestoreEmptyWindows)->Apply(WindowCounts);

void BM_RestoreWindowsWithTwoLayers(benchmark::State& state)
{
    RestoreProject(state, static_cast<int>(state.range(0)), "W", 2, false);
}
BENCHMARK(BM_RestoreWindowsWithTwoLayers)->Apply(WindowCounts);

void BM_CloseRestoredWindows(benchmark::State& state)
{
    RestoreProject(state, static_cast<int>(state.range(0)), "W", 0, true);
}
BENCHMARK(BM_CloseRestoredWindows)->Apply(WindowCounts);

void BM_RestoreWindowWithAMillionCharacterName(benchmark::State& state)
{
    std::string name;
    for (int i = 0; i < 1'000'000; ++i)
        name += "长";
    RestoreProject(state, 1, name, 0, false);
}
BENCHMARK(BM_RestoreWindowWithAMillionCharacterName)->Iterations(2)->Unit(benchmark::kMillisecond);

// The console report, then each benchmark's time per window at every count (the best of its
// repetitions) and its ratio to the time per window at the fewest windows, with the goal for
// the restores.
class PerWindowReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto windows = run.counters.find("windows");
            if (run.error_occurred || run.run_type != Run::RT_Iteration || windows == run.counters.end() ||
                windows->second.value <= 1)
                continue;
            const double ms = run.GetAdjustedRealTime() / windows->second.value;
            auto [slot, added] =
                m_msPerWindow[run.run_name.function_name].try_emplace(static_cast<int>(windows->second.value), ms);
            slot->second = std::min(slot->second, ms);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, byCount] : m_msPerWindow) {
            const auto fewest = byCount.find(kFewestWindows);
            const bool opening = name.starts_with("BM_Restore");  // the goal is the opening's
            for (const auto& [count, ms] : byCount) {
                std::printf("%s, %d windows: %.2f ms per window", name.c_str(), count, ms);
                if (fewest != byCount.end() && count != kFewestWindows && fewest->second > 0) {
                    std::printf(", %.2f times that at %d windows", ms / fewest->second, kFewestWindows);
                    if (opening)
                        std::printf(" (goal <= %.1f)", kGoal);
                }
                std::printf("\n");
            }
        }
    }

private:
    std::map<std::string, std::map<int, double>> m_msPerWindow;
};

}  // namespace

int main(int argc, char** argv)
{
    PerWindowReporter reporter;
    return RunQtBenchmarks(argc, argv, &reporter);
}
