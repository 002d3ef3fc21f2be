// Reopening a project that saved many map windows, in a shown main window of the host: the
// time of OpenProject, which makes, places and activates every saved window, and of closing
// them again, for growing numbers of windows (the fitted complexity shows whether it stays
// linear), and for one window saved with a name of a million characters (cut to what a title
// takes).
#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillSession.h"
#include "UserReport.h"
#include "afx/core/CWinApp.h"
#include "afx/core/ProductCaption.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// A project folder whose project file saved count windows, the middle one active.
void WriteProject(const QString& folder, int count, const std::string& namePrefix)
{
    QDir(folder).mkpath(QStringLiteral("Data"));
    QDir(folder).mkpath(QStringLiteral("Map"));
    std::string json = R"({"version":1,"customCodeGroup":false,"layerSettings":[],"mapWindows":[)";
    for (int i = 0; i < count; ++i) {
        const int offset = 10 + (i % 40) * 10;
        json.append(i ? "," : "").append(R"({"NAME":")").append(namePrefix).append(std::to_string(i));
        json.append(R"(","state":1,"IsActiveView":)").append(i == count / 2 ? "true" : "false");
        json.append(R"(,"layers":[],"placement":{"left":)").append(std::to_string(offset));
        json.append(R"(,"right":)").append(std::to_string(offset + 500));
        json.append(R"(,"top":)").append(std::to_string(offset));
        json.append(R"(,"bottom":)").append(std::to_string(offset + 400)).append("}}");
    }
    json += "]}";
    QFile file(QDir(folder).filePath(QStringLiteral("project.json")));
    file.open(QIODevice::WriteOnly);
    file.write(json.data(), static_cast<qint64>(json.size()));
}

// The host as quill makes it: its application first, the plug-in, the main window shown.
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
        if (!window->Initialise(&reason))
            window.reset();
        else
            window->show();
    }
};

Host& TheHost()
{
    static Host host;
    return host;
}

// Opens the project of count windows once per iteration; timed is the restore, or the closing
// of the restored windows up to the deletion of their widgets, which the event loop does next.
void RestoreProject(benchmark::State& state, int count, const std::string& namePrefix, bool timeClosing)
{
    Host& host = TheHost();
    if (!host.window) {
        state.SkipWithError("the host could not start");
        return;
    }
    QTemporaryDir dir;
    WriteProject(dir.path(), count, namePrefix);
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
    state.SetComplexityN(count);
}

// Growing numbers of windows; the fitted complexity shows whether the time stays linear.
void WindowCounts(benchmark::internal::Benchmark* registration)
{
    registration->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Iterations(2)->Unit(benchmark::kMillisecond);
    registration->Complexity(benchmark::oN);
}

void BM_RestoreSavedWindows(benchmark::State& state)
{
    RestoreProject(state, static_cast<int>(state.range(0)), "W", false);
}
BENCHMARK(BM_RestoreSavedWindows)->Apply(WindowCounts);

void BM_CloseRestoredWindows(benchmark::State& state)
{
    RestoreProject(state, static_cast<int>(state.range(0)), "W", true);
}
BENCHMARK(BM_CloseRestoredWindows)->Apply(WindowCounts);

void BM_RestoreWindowWithAMillionCharacterName(benchmark::State& state)
{
    std::string name;
    for (int i = 0; i < 1'000'000; ++i)
        name += "长";
    RestoreProject(state, 1, name, false);
}
BENCHMARK(BM_RestoreWindowWithAMillionCharacterName)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
