// The scanner analyses and the automatic coverage problems over a sample project of 3,000 sites
// whose TD-SCDMA drive has 1,000,000 messages with 8 neighbours and whose scanner stream has as
// many messages with 16 scan entries, in a real map window (drawn at 1920 x 1080):
// - pilot pollution: the host's analysis made, its layer loaded and first drawn with every point's
//   lines (built once, then cached), against the scanner's best-cell layer of PCCPCH_RSCP_Scan_1
//   made, loaded and first drawn;
// - automatic coverage: the host's analysis made and the weak-coverage layer loaded and drawn,
//   against the drive's PCCPCH_RSCP shown as an IE layer;
// - the scanner coverage and over-coverage of one clicked cell, against the same best-cell layer;
// - a move of the host's current record with the problem layer shown: the overlay drawn again.
//   bench_scanner [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "DriveScene.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"
#include "ShowAndDraw.h"

#include "autocover/CAutoCoverLayer.h"
#include "basekit/SystemState.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/DefaultIETable.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "forgeworks/CFactory.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "make-project/SampleProject.h"
#include "view/CGeopane.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSites = 3'000;
constexpr int kMessages = 1'000'000;
constexpr const char* kWindow = "地图窗口";
constexpr const char* kStream = "TD-SCDMA_Drive";
constexpr const char* kScanner = "TD-SCDMA_Drive_Scanner";
constexpr const char* kCells = "地图窗口-Network-Cell";
constexpr int kPilotPollution = 16;
constexpr int kCoveredCell = 10001;
constexpr int kAutoCoverage = 44;

struct Scene : DriveScene {
    Scene()
        : DriveScene({.sites = kSites, .messages = kMessages, .scanEntries = 16, .gsmLog = false, .lteLog = false},
                     kWindow, kCells, kStream)
    {}

    // The layers and their overlay drawn.
    void Draw()
    {
        DriveScene::Draw();
        DrawOverlay();
    }
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

void ScannerBestCellLayer(benchmark::State& state)
{
    ShowAndDraw(state, TheScene(), [](Scene& scene) {
        return scene.Show(kScanner, "PCCPCH_RSCP_Scan_1", MapLayerScannerBestCellLine, scene.Samples(kScanner));
    });
}

void PilotPollution(benchmark::State& state)
{
    ShowAndDraw(state, TheScene(), [](Scene& scene) {
        scene.services.ActivateStream(kScanner, kPilotPollution, 1);
        ISubject* analysis = scene.services.GetDataStream(kScanner)->GetSubject(kPilotPollution);
        return scene.Show(kScanner, "", MapLayerPilotPollution, analysis);
    });
}

// The scanner coverage and over-coverage of one clicked cell over the scanner stream.
void ScannerCellCoverage(benchmark::State& state, MapLayerTypeEnum type)
{
    ShowAndDraw(state, TheScene(), [type](Scene& scene) {
        scene.view->GetMapMgr().SetStreamName(kScanner);
        return scene.view->GetMapMgr().ShowCellCoverage(type, kCoveredCell, -255);
    });
}

void ScannerCellCover(benchmark::State& state)
{
    ScannerCellCoverage(state, MapLayerScannerCellCover);
}

void ScannerCellOverCover(benchmark::State& state)
{
    ScannerCellCoverage(state, MapLayerScannerCellOverCover);
}

// The host's analysis alone, for the share of the pilot pollution it takes.
void PilotPollutionProducer(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.services.ActivateStream(kScanner, kPilotPollution, 1);
}

void ShowParameter(benchmark::State& state)
{
    ShowAndDraw(state, TheScene(),
                [](Scene& scene) { return scene.Show(kStream, "PCCPCH_RSCP", MapLayerIE, scene.Samples(kStream)); });
}

CString WeakCoverageName()
{
    return ConstructLayerName(kWindow, kStream, "", MapLayerAutoWeakCover);
}

void AutoCoverage(benchmark::State& state)
{
    ShowAndDraw(state, TheScene(), [](Scene& scene) {
        // The command works on the current stream, which the scanner coverage changes.
        scene.view->GetMapMgr().SetStreamName(kStream);
        scene.services.ActivateStream(kStream, kAutoCoverage, 1);
        scene.view->UseAutoCoverTool(MapLayerAutoWeakCover);
        return WeakCoverageName();
    });
}

// The weak-coverage layer shown once; each move of the host's current record to another of its
// points draws the overlay again (the highlight followed), no layer.
void RecordMove(benchmark::State& state)
{
    Scene& scene = TheScene();
    static CAutoCoverLayer* layer = [&scene] {
        scene.view->GetMapMgr().SetStreamName(kStream);
        scene.view->UseAutoCoverTool(MapLayerAutoWeakCover);
        scene.Draw();
        return dynamic_cast<CAutoCoverLayer*>(scene.view->GetMapMgr().GetAutoCoverLayer(WeakCoverageName()));
    }();
    if (!layer || layer->GetFeatureIndex().IsEmpty()) {
        state.SkipWithError("no problem points");
        return;
    }
    FeatureIndex& points = layer->GetFeatureIndex();
    ISubject* samples = scene.Samples(kStream);
    std::size_t place = 0;
    for (auto _ : state) {
        place = (place + 997) % points.GetCount();
        samples->SelectRecord(points.At(place).id, nullptr);
        scene.DrawOverlay();
    }
    state.counters["points"] = static_cast<double>(points.GetCount());
}

BENCHMARK(ScannerBestCellLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PilotPollution)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScannerCellCover)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScannerCellOverCover)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PilotPollutionProducer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ShowParameter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AutoCoverage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecordMove)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"PilotPollution", "ScannerBestCellLayer"},
                            {"PilotPollutionProducer", "ScannerBestCellLayer"},
                            {"ScannerCellCover", "ScannerBestCellLayer"},
                            {"ScannerCellOverCover", "ScannerBestCellLayer"},
                            {"AutoCoverage", "ShowParameter"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
