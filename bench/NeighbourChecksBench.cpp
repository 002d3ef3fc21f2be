// The network checks of neighbours on 30,000 TD-SCDMA cells (10,000 three-sector sites) with
// 240,000 relations (8 per cell: the two cells of the own site and the same sector of the six
// surrounding sites; one relation in twenty points two sites further on instead, a planning slip
// that makes about a tenth of the relations one way), in a real map window of 1920 x 1080:
// - the one-way check: the mapper's load, the layer's load and its first drawing with the
//   relation lines, against the cell layer's own load of the cells with its first drawing
//   (goal: 2);
// - the mapper's one-way set alone, against SQLite computing it with a self-join of the relation
//   table (goal: 1);
// - a neighbour query of one cell and a Shift-click toggle of a relation, each with the redraw of
//   the window it causes, the view on a tenth of the network (goal: 50 ms each); the query with
//   the whole network in view.
//   bench_neighbour_checks [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "CellNetworkScene.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/db/SqliteTransaction.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "cells/CCellLayer.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "forgeworks/mapper/CDBMapper.h"
#include "forgeworks/mapper/NetworkNeighbours.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kGridSide = 100;  // sites per row and column
constexpr int kSites = kGridSide * kGridSide;
constexpr int kCells = kSites * 3;
constexpr double kLeft = 116.0, kBottom = 39.6, kStep = 0.008;  // degrees between sites

int CI(int row, int column, int sector)
{
    return (row * kGridSide + column) * 3 + sector + 1;
}

std::string GenerateCells()
{
    std::string text =
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n";
    char line[256];
    for (int row = 0; row < kGridSide; ++row)
        for (int column = 0; column < kGridSide; ++column)
            for (int sector = 0; sector < 3; ++sector) {
                const int ci = CI(row, column, sector);
                std::snprintf(line, sizeof line, "S%d,C%d,%d,%d,%d,%d,1,1,%.6f,%.6f,%d,65\n", ci / 3, ci, ci,
                              1 + ci / 1500, 10055 + 8 * sector, ci % 128, kLeft + kStep * column,
                              kBottom + kStep * row, 120 * sector);
                text += line;
            }
    return text;
}

// The relations, written to tbl_AdjCell in one transaction.
void WriteRelations(SqliteConnection& db)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> slip(0, 19);
    const int offsets[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
    const auto wrap = [](int v) { return (v + kGridSide) % kGridSide; };
    SqliteTransaction transaction(db, SqliteTransaction::Kind::Write);
    SqliteStatement insert(
        db, "INSERT INTO tbl_AdjCell (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (?, NULL, ?, NULL, 21)");
    const auto relate = [&](int ci, int adjCi) {
        insert.Reset();
        insert.BindAll({std::int64_t{ci}, std::int64_t{adjCi}});
        insert.Step();
    };
    for (int row = 0; row < kGridSide; ++row)
        for (int column = 0; column < kGridSide; ++column)
            for (int sector = 0; sector < 3; ++sector) {
                const int ci = CI(row, column, sector);
                relate(ci, CI(row, column, (sector + 1) % 3));
                relate(ci, CI(row, column, (sector + 2) % 3));
                for (const auto& [dr, dc] : offsets) {
                    const int far = slip(random) == 0 ? 2 : 1;
                    relate(ci, CI(wrap(row + far * dr), wrap(column + far * dc), sector));
                }
            }
    transaction.Commit();
}

}  // namespace

CellNetworkScene& TheScene()
{
    static auto* scene = [] {
        auto* made = new CellNetworkScene([](SqliteConnection& db) {
            CellTableImporter::ImportText(db, GenerateCells(), "cells.csv",
                                          *CellSchema::FindCellTable(CellSchema::kCellTable), 1);
            WriteRelations(db);
        });
        return made;
    }();
    return *scene;
}

namespace {

void OneWayCheck(benchmark::State& state)
{
    ShownCells();
    CellNetworkScene& scene = TheScene();
    scene.Settle();
    const CString name = ConstructLayerName("地图窗口", "", "", MapLayerUnilateralCellVerify);
    for (auto _ : state) {
        scene.Manager().VerifyUnilateralNeighbours();
        scene.Draw();
        state.PauseTiming();
        scene.Manager().RemoveLayer(name, TRUE);
        scene.Settle();
        state.ResumeTiming();
    }
}

void MapperOneWaySet(benchmark::State& state)
{
    auto* mapper = static_cast<CDBMapper*>(CFactory::Instance()->CreateDBMapper());
    std::size_t count = 0;
    for (auto _ : state) {
        const std::vector<NetworkNeighbours::Pair> oneWay =
            NetworkNeighbours(mapper->Catalog(), mapper->Relations(), 1).OneWay();
        count = oneWay.size();
        benchmark::DoNotOptimize(oneWay.data());
    }
    state.counters["one_way"] = static_cast<double>(count);
}

void SqliteSelfJoin(benchmark::State& state)
{
    const SqliteConnection db(TheScene().database, SqliteConnection::OpenMode::ReadOnly);
    std::size_t count = 0;
    for (auto _ : state) {
        SqliteStatement oneWay(db, "SELECT a.CI, a.AdjCI FROM tbl_AdjCell a LEFT JOIN tbl_AdjCell b ON b.CI = a.AdjCI "
                                   "AND b.AdjCI = a.CI AND b.RelationKind = a.RelationKind "
                                   "WHERE a.RelationKind = 21 AND b.CI IS NULL");
        count = 0;
        while (oneWay.Step())
            ++count;
    }
    state.counters["one_way"] = static_cast<double>(count);
}

// The view on a tenth of the network, around the cells the query and the toggle work on.
void LookAtTheMiddle()
{
    const double x = kLeft + kStep * kGridSide / 2;
    const double y = kBottom + kStep * kGridSide / 2;
    TheScene().view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(x - 0.04, y - 0.025, x + 0.04, y + 0.025));
}

// The queries of two cells in turn, with the view on a tenth of the network (the extent fixed
// once) or on all of it (the full extent).
void QueryInTurn(benchmark::State& state, bool wholeNetwork)
{
    ShownCells();
    CellNetworkScene& scene = TheScene();
    if (wholeNetwork)
        scene.view->GetMapPtr()->SetExtent(scene.view->GetMapPtr()->GetFullExtent());
    else
        LookAtTheMiddle();
    scene.Repaint();
    const int cis[] = {CI(50, 50, 0), CI(50, 51, 1)};
    int i = 0;
    for (auto _ : state) {
        scene.Manager().QueryNeighbourCells(cis[i++ % 2], -255);
        scene.Repaint();
    }
}

void ShiftClickToggle(benchmark::State& state)
{
    ShownCells();
    LookAtTheMiddle();
    CellNetworkScene& scene = TheScene();
    scene.Manager().QueryNeighbourCells(CI(50, 50, 0), -255);
    scene.Repaint();
    for (auto _ : state) {
        scene.Manager().SetExtendExtent(FALSE);
        scene.Manager().ToggleNeighbour(CI(50, 50, 0), CI(52, 52, 0), -255, -255);
        scene.Manager().SetExtendExtent(TRUE);
        scene.Repaint();
    }
}

BENCHMARK(CellLayerLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OneWayCheck)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(MapperOneWaySet)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(SqliteSelfJoin)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(QueryInTurn, NeighbourQuery, false)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ShiftClickToggle)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(QueryInTurn, NeighbourQueryOfTheWholeNetwork, true)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"OneWayCheck", "CellLayerLoad"}, {"MapperOneWaySet", "SqliteSelfJoin"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
