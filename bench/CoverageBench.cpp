// The coverage analyses over 30,000 cells (10,000 three-sector sites) and a sample project's
// TD-SCDMA drive of 1,000,000 messages with 8 neighbours, in a real map window, each against
// showing the drive's PCCPCH_RSCP as an ordinary IE layer in the same run (the layer made, loaded,
// rendered and first drawn at 1920 x 1080):
// - the strongest, second-strongest and valid-cell-count analyses, from the command to the first
//   drawing;
// - the over-angle, over-distance and single-cell analyses, which look a cell up per sample;
// - a selected strongest-cell point's lines drawn: the overlay alone, no layer drawn;
// - quill's peak memory analysing the drive (strongest cells) against quill showing the parameter,
//   one run each in a child process.
//   bench_coverage [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"
#include "RatioReporter.h"
#include "ShowAndDraw.h"
#include "TdDriveScene.h"

#include "basekit/config/CSystemConfig.h"
#include "coverage/CCoverageLayer.h"
#include "feedsource/IDataStream.h"
#include "mapctl/CMoToolManager.h"
#include "tools/CMoToolSelect.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Scene : TdDriveScene {
    Scene() : busiestCell(BusiestServingCell()) {}

    // The command's road for an analysis: the layer manager's coverage operation.
    CString Analyse(MapLayerTypeEnum type)
    {
        return type == MapLayerSingleCellCoverage ? view->GetMapMgr().ShowCellCoverage(type, busiestCell, -255)
                                                  : view->GetMapMgr().ShowStreamCoverage(type);
    }

    // The cell the single-cell analysis is run for.
    int busiestCell;
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

void ShowParameter(benchmark::State& state)
{
    ShowAndDraw(state, TheScene(), [](Scene& scene) { return scene.ShowParameter(); });
}

void Analysis(benchmark::State& state, MapLayerTypeEnum type)
{
    ShowAndDraw(state, TheScene(), [type](Scene& scene) { return scene.Analyse(type); });
}

void StrongestCell(benchmark::State& state)
{
    Analysis(state, MapLayerStrongestCellCoverage);
}
void SecondCell(benchmark::State& state)
{
    Analysis(state, MapLayerSecondCellCoverage);
}
void ValidCellCount(benchmark::State& state)
{
    Analysis(state, MapLayerValidCellCoverage);
}
void OverAngle(benchmark::State& state)
{
    Analysis(state, MapLayerOverAngleCoverage);
}
void OverDistance(benchmark::State& state)
{
    Analysis(state, MapLayerOverDistanceCoverage);
}
void SingleCell(benchmark::State& state)
{
    Analysis(state, MapLayerSingleCellCoverage);
}

// The strongest-cell layer shown once, the select tool current, the map drawn.
CCoverageLayer& ShownStrongestLayer()
{
    static CCoverageLayer* layer = [] {
        Scene& scene = TheScene();
        auto* shown = dynamic_cast<CCoverageLayer*>(
            scene.view->GetMapMgr().GetCoverageLayer(scene.Analyse(MapLayerStrongestCellCoverage)));
        g_systemConfig.SetLineSwitches(TRUE, TRUE, FALSE, TRUE, FALSE, 8);
        scene.view->GetMapPtr()->GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE);
        scene.Draw();
        return shown;
    }();
    return *layer;
}

// A point not selected before each time, its selection made as the select tool makes it (outside
// the timing), then the overlay drawn: the point's lines computed and drawn, no layer.
void SelectedPointLines(benchmark::State& state)
{
    Scene& scene = TheScene();
    CCoverageLayer& layer = ShownStrongestLayer();
    moLib::CMoMapLayer map = layer.GetMapLayer();
    FeatureIndex& points = layer.GetFeatureIndex();
    std::size_t place = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        place = (place + 997) % points.GetCount();
        const std::string expression = "MessageID = " + std::to_string(points.At(place).id);
        const moLib::CMoRecordset selection = map.SearchExpression(expression.c_str());
        state.ResumeTiming();
        scene.view->GetMapMgr().SetSelectedRecords(layer.GetLayerName(), selection.GetDispatch());
        scene.DrawOverlay();
        lines = layer.GetServingLineList().size() + layer.GetNeighbourLineList().size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// The peak resident memory of the quill runs in kB, by whether they analysed.
std::map<bool, long>& PeakMemory()
{
    static std::map<bool, long> peaks;
    return peaks;
}

// quill without a display on the sample project, its peak resident memory in kB: showing the
// parameter, or analysing the drive's strongest cells (one run each per iteration).
void RunQuill(benchmark::State& state, bool analyse)
{
    Scene& scene = TheScene();
    std::vector<std::string> args = {QUILL_PROGRAM, "--project", scene.project, "--log",
                                     scene.log,     "--window",  "Map_1"};
    if (analyse)
        args.insert(args.end(), {"--stream", Scene::kStream, "--command", "32672"});
    else
        args.insert(args.end(), {"--show", std::string(Scene::kStream) + ":" + Scene::kParameter});
    args.insert(args.end(),
                {"--screenshot", scene.folder.filePath(analyse ? "analysed.png" : "shown.png").toStdString()});
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    long& peak = PeakMemory()[analyse];
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawn(&child, QUILL_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("quill failed");
            break;
        }
        peak = usage.ru_maxrss;
    }
    state.counters["peak_kB"] = static_cast<double>(peak);
}

void QuillShowsTheParameter(benchmark::State& state)
{
    RunQuill(state, false);
}
void QuillAnalysesTheStrongestCells(benchmark::State& state)
{
    RunQuill(state, true);
}

BENCHMARK(ShowParameter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StrongestCell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SecondCell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ValidCellCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OverAngle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OverDistance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SingleCell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SelectedPointLines)->Unit(benchmark::kMillisecond);
BENCHMARK(QuillShowsTheParameter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(QuillAnalysesTheStrongestCells)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"StrongestCell", "ShowParameter"},
                            {"SecondCell", "ShowParameter"},
                            {"ValidCellCount", "ShowParameter"},
                            {"OverAngle", "ShowParameter"},
                            {"OverDistance", "ShowParameter"},
                            {"SingleCell", "ShowParameter"}});
    const int status = RunQtBenchmarks(argc, argv, &reporter);
    if (PeakMemory()[false] > 0 && PeakMemory()[true] > 0)
        std::printf("peak memory QuillAnalysesTheStrongestCells / QuillShowsTheParameter = %.4g\n",
                    static_cast<double>(PeakMemory()[true]) / static_cast<double>(PeakMemory()[false]));
    return status;
}
