// The code plan checks on 30,000 TD-SCDMA cells (10,000 three-sector sites on a grid, 0.8 km
// apart), their CellParameterIDs drawn at random per cell and their channels by sector, so that
// about 384 reuse groups give about 1.1 million candidate pairs; each cell lists its two co-site
// cells; 30,000 GSM cells (three a site, BCCH at random from 60 to 90), each TD-SCDMA cell listing
// the three of its site. In a real map window of 1920 x 1080:
// - the same channel and code query (its data, its layer's load and its first drawing), against
//   the cell layer's own load of the TD-SCDMA cells with its first drawing (goal: 2);
// - the TD-to-GSM query over the 30,000 x 3 neighbours, against the same (goal: 2);
// - a same channel and code verification of one cell with the redraw it causes, the view zoomed
//   to its isolation circles (goal: 50 ms); "verify_ms" is the verification's share.
//   bench_code_plan [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "CellNetworkScene.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "afx/dialogs/DialogTesting.h"
#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/db/SqliteTransaction.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "cells/CCellLayer.h"
#include "checks/CCodeQueryLayer.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kGridSide = 100;
constexpr double kLeft = 116.0, kBottom = 39.6, kStep = 0.008;

int SiteOf(int row, int column)
{
    return row * kGridSide + column;
}

// The cells of both networks as cell tables (TD-SCDMA CIs 1.., GSM CIs 100001..).
std::pair<std::string, std::string> GenerateCells()
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> code(0, 127);
    std::uniform_int_distribution<int> bcch(60, 90);
    std::string td =
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n";
    std::string gsm = "SiteName,CellName,CI,LAC,BCCH,BSIC,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n";
    char line[256];
    for (int row = 0; row < kGridSide; ++row)
        for (int column = 0; column < kGridSide; ++column)
            for (int sector = 0; sector < 3; ++sector) {
                const int site = SiteOf(row, column);
                const double x = kLeft + kStep * column;
                const double y = kBottom + kStep * row;
                std::snprintf(line, sizeof line, "S%d,T%d,%d,1,%d,%d,1,1,%.6f,%.6f,%d,65\n", site, site * 3 + sector,
                              site * 3 + sector + 1, 10055 + 8 * sector, code(random), x, y, 120 * sector);
                td += line;
                std::snprintf(line, sizeof line, "S%d,G%d,%d,5000,%d,7,1,1,%.6f,%.6f,%d,65\n", site, site * 3 + sector,
                              100001 + site * 3 + sector, bcch(random), x, y, 120 * sector);
                gsm += line;
            }
    return {td, gsm};
}

void WriteRelations(SqliteConnection& db)
{
    SqliteTransaction transaction(db, SqliteTransaction::Kind::Write);
    SqliteStatement insert(db,
                           "INSERT INTO tbl_AdjCell (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (?, NULL, ?, ?, ?)");
    const int sites = kGridSide * kGridSide;
    for (int site = 0; site < sites; ++site)
        for (int sector = 0; sector < 3; ++sector) {
            const int ci = site * 3 + sector + 1;
            for (int other = 0; other < 3; ++other) {
                if (other != sector) {
                    insert.Reset();
                    insert.BindAll(
                        {std::int64_t{ci}, std::int64_t{site * 3 + other + 1}, SqlValue{}, std::int64_t{21}});
                    insert.Step();
                }
                insert.Reset();
                insert.BindAll(
                    {std::int64_t{ci}, std::int64_t{100001 + site * 3 + other}, std::int64_t{5000}, std::int64_t{31}});
                insert.Step();
            }
        }
    transaction.Commit();
}

}  // namespace

CellNetworkScene& TheScene()
{
    static auto* scene = [] {
        auto* made = new CellNetworkScene([](SqliteConnection& db) {
            const auto [td, gsm] = GenerateCells();
            CellTableImporter::ImportText(db, td, "td.csv", *CellSchema::FindCellTable(CellSchema::kCellTable), 1);
            CellTableImporter::ImportText(db, gsm, "gsm.csv", *CellSchema::FindCellTable(CellSchema::kGsmCellTable), 2);
            WriteRelations(db);
        });
        // The channel and code dialog of the query is left alone: any channel and code.
        afx::testing::SetModalDriver([](CDialog&) {});
        return made;
    }();
    return *scene;
}

namespace {

void SameChannelAndCodeQuery(benchmark::State& state)
{
    ShownCells();
    CellNetworkScene& scene = TheScene();
    scene.Settle();
    const CString name = ConstructLayerName("地图窗口", "", "", MapLayerFreqAndCPIQuery);
    std::size_t pairs = 0;
    for (auto _ : state) {
        scene.Manager().QueryFreqAndCPI();
        scene.Draw();
        state.PauseTiming();
        if (auto* layer = dynamic_cast<CCodeQueryLayer*>(scene.Manager().GetCellCheckLayer(name)))
            pairs = layer->GetPairs().size();
        scene.Manager().RemoveLayer(name, TRUE);
        scene.Settle();
        state.ResumeTiming();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}

void TdGsmQuery(benchmark::State& state)
{
    ShownCells();
    CellNetworkScene& scene = TheScene();
    scene.Settle();
    const CString name = ConstructLayerName("地图窗口", "", "", MapLayerTDGSMNeighbourCellQuery);
    long features = 0;
    for (auto _ : state) {
        scene.Manager().QueryTDGSMNeighbourCells();
        scene.Draw();
        state.PauseTiming();
        features = scene.Manager().GetMapLayer(name).GetRecords().GetCount();
        scene.Manager().RemoveLayer(name, TRUE);
        scene.Settle();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(features);
}

// Two neighbouring cells verified in turn, each with the redraw of the window it causes.
void VerifyOneCell(benchmark::State& state)
{
    ShownCells();
    CellNetworkScene& scene = TheScene();
    const int cis[] = {SiteOf(50, 50) * 3 + 1, SiteOf(50, 51) * 3 + 2};
    int i = 0;
    double verify = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Manager().VerifyFreqAndCPI(cis[i++ % 2], -255);
        verify += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The window shows the verification where it zoomed: around its isolation circles.
        scene.Repaint();
    }
    // The verification's own share of each iteration, the rest is the redraw.
    state.counters["verify_ms"] = verify / static_cast<double>(state.iterations());
}

BENCHMARK(CellLayerLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SameChannelAndCodeQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TdGsmQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(VerifyOneCell)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"SameChannelAndCodeQuery", "CellLayerLoad"}, {"TdGsmQuery", "CellLayerLoad"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
