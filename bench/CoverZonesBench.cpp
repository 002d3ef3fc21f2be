// The cell coverage zones and the antenna judgement over 30,000 cells (10,000 three-sector sites)
// and a sample project's TD-SCDMA drive of 1,000,000 messages with 8 neighbours, in a real map
// window, against showing the drive's PCCPCH_RSCP as an ordinary IE layer in the same run (made,
// loaded, rendered and first drawn at 1920 x 1080):
// - the zones of every cell from nothing: the samples filed by cell (about nine million nearest-cell
//   look-ups), the polygons, the zone layer and its first drawing;
// - the polygons alone from the filed samples, and a changed sector width rebuilding the zone
//   layer (polygons and layer, the samples not read again);
// - the antenna judgement of the busiest site: one pass over the drive, the judgement, the lines
//   and the result dialog (closed at once).
//   bench_cover_zones [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"
#include "RatioReporter.h"
#include "TdDriveScene.h"

#include "afx/dialogs/DialogTesting.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/naming/LayerName.h"
#include "coverzones/CCellCoverZoneData.h"
#include "tools/CCellCoverZoneManager.h"

namespace {

struct Scene : TdDriveScene {
    Scene()
    {
        view->FollowActiveStream(kStream);
        // The judgement's result dialog closes at once.
        afx::testing::SetModalDriver([](CDialog&) {});
    }

    CCellCoverZoneManager& Zones() { return *view->GetCellCoverZoneMgr(); }
    void SetSectorWidth(int width)
    {
        NetCoverThresholds thresholds = g_systemConfig.GetNetCoverThresholds(TDSCDMA);
        thresholds.nSectorWidth = width;
        g_systemConfig.SetNetCoverThresholds(TDSCDMA, thresholds);
    }

    const CString zoneLayer = ConstructLayerName(kWindow, "", "", MapLayerAllCellCoverZone);
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

void ShowParameter(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        const CString name = scene.ShowParameter();
        scene.Draw();
        state.PauseTiming();
        scene.view->GetMapMgr().RemoveLayerWithLegend(name);
        state.ResumeTiming();
    }
}

// Each iteration files the drive's samples anew: the stream is forgotten first.
void AllCellZones(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Zones().GetData().RemoveStream(scene.stream);
        state.ResumeTiming();
        scene.view->OnMapToolsShowAllCellCoverZone();
        scene.Draw();
    }
    const moLib::CMoMapLayer layer = scene.view->GetMapMgr().GetMapLayer(scene.zoneLayer);
    state.counters["cells"] = layer.IsEmpty() ? 0.0 : layer.GetRecords().GetCount() / 2.0;
}

// The zones computed again from the kept samples, nothing else.
void ZonePolygons(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Zones().GetData().SetCurrentStream(scene.stream);
    scene.Zones().GetData().PreAnalyseCurrent();
    std::vector<CellZoneKey> keys;
    std::vector<moLib::CMoPolygon> zones;
    int width = 30;
    for (auto _ : state) {
        state.PauseTiming();
        scene.SetSectorWidth(width = width == 30 ? 40 : 30);
        (void)scene.Zones().GetData().DropZonesOfChangedSettings();
        state.ResumeTiming();
        scene.Zones().GetData().GetAllZones(keys, zones);
    }
    state.counters["cells"] = static_cast<double>(keys.size());
}

// A changed sector width: the next timer tick makes the zone layer anew.
void SettingRebuild(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.view->OnMapToolsShowAllCellCoverZone();
    int width = 30;
    for (auto _ : state) {
        state.PauseTiming();
        scene.SetSectorWidth(width = width == 30 ? 40 : 30);
        state.ResumeTiming();
        scene.Zones().Refresh();
    }
}

void JudgeSite(benchmark::State& state)
{
    Scene& scene = TheScene();
    const int cell = scene.BusiestServingCell();
    for (auto _ : state)
        scene.view->GetMapMgr().JudgeAntennaAngle(cell, -255);
}

BENCHMARK(ShowParameter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AllCellZones)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZonePolygons)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SettingRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(JudgeSite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        {{"AllCellZones", "ShowParameter"}, {"SettingRebuild", "ZonePolygons"}, {"JudgeSite", "ShowParameter"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
