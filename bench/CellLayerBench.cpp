// A cell layer of 30,000 cells (10,000 three-sector sites, a fifth of the cells on multi-carrier
// sites) read from the project database, in a real map window:
// - the cells read from the database, the layer loaded, its sectors built and the map first
//   drawn at 1920 x 1080, against SQLite reading the cell table plus the map engine writing the
//   same 30,000 features (polygons and the table's columns) through its recordset alone;
// - a new site radius and the drawing after it, against the same baseline;
// - a cell looked up by CI and the cells under a point, against a scan of the layer's records
//   for the CI and for sectors holding the point.
//   bench_cell_layer [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "basekit/db/AdoTypes.h"
#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/project/CProject.h"
#include "cells/CCellLayer.h"
#include "cells/CellRecordFields.h"
#include "cells/SectorShape.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "layers/CLayerCreator.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgr.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/ShapeType.h"
#include "view/CGeopane.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSites = 10'000;
constexpr int kCells = kSites * 3;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// A city of about 1 x 0.7 degrees.
constexpr double kLeft = 116.0, kBottom = 39.6, kRight = 117.0, kTop = 40.3;
constexpr const char* kLayerName = "地图窗口-Network-Cell";

struct Cell {
    double x, y, azimuth;
    int carrierCount, carrierIndex;
};

// The cell table: three sectors per site, every fifth site's cells a carrier each of three.
std::string GenerateCells(std::vector<Cell>& cells)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> rx(kLeft, kRight), ry(kBottom, kTop);
    std::string text = "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,"
                       "Azimuth,BeamWidth\n";
    char line[256];
    for (int site = 0; site < kSites; ++site) {
        const double x = std::round(rx(random) * 1e6) / 1e6;
        const double y = std::round(ry(random) * 1e6) / 1e6;
        const bool carriers = site % 5 == 0;
        for (int sector = 0; sector < 3; ++sector) {
            const int ci = site * 3 + sector + 1;
            const Cell cell{x, y, carriers ? 0.0 : 120.0 * sector, carriers ? 3 : 1, carriers ? sector + 1 : 1};
            cells.push_back(cell);
            std::snprintf(line, sizeof line, "S%d,C%d,%d,%d,%d,%d,%d,%d,%.6f,%.6f,%.0f,65\n", site, ci, ci,
                          1 + site / 500, 10055 + 8 * (ci % 3), ci % 128, cell.carrierCount, cell.carrierIndex, x, y,
                          cell.azimuth);
            text += line;
        }
    }
    return text;
}

// A map window of the plug-in on a project whose database holds the cells.
struct Scene : BenchMapWindow {
    Scene() : BenchMapWindow(kWidth, kHeight)
    {
        database = g_project->GetDatabasePath().str();
        std::filesystem::create_directories(std::filesystem::path(database).parent_path());
        {
            const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(database);
            CellTableImporter::ImportText(*db, GenerateCells(cells), "cells.csv",
                                          *CellSchema::FindCellTable(CellSchema::kCellTable), 1);
        }
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
        subject.reset(CFactory::Instance()->CreateSubject(2));
    }

    // The cells read from the database into the layer, as the host shows them.
    CCellLayer* ShowCells()
    {
        CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, subject.get(), 1, "");
        IObserver* observer = view->GetObserver(kLayerName, MapLayerCell);
        subject->Attach(observer);
        observer->Update(subject.get());
        return dynamic_cast<CCellLayer*>(view->GetMapMgr().GetLayer(kLayerName));
    }

    void Draw()
    {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->GetMapPtr()->DrawBase(painter, image.size());
    }

    std::string database;
    std::vector<Cell> cells;
    std::unique_ptr<ISubject> subject;
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

void LoadAndDraw(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.ShowCells());
        scene.Draw();
        state.PauseTiming();
        scene.view->GetMapMgr().RemoveLayer(kLayerName, TRUE);
        state.ResumeTiming();
    }
}

// The description of a set with the cell table's columns (as the cell layer's has them) and
// the label column.
CLayerTableDesc CellTableFields(SqliteStatement& rows)
{
    CLayerTableDesc desc;
    desc.SetLayerPath(CMapMgr::GetMapFolder() + "engine.shp");
    desc.SetSymbolType(moLib::moShapeTypePolygon);
    for (int i = 0; i <= rows.ColumnCount(); ++i) {
        CTableDescItem item;
        item.m_nIndex = i;
        const std::string type = i < rows.ColumnCount() ? rows.ColumnDeclaredType(i) : "VARCHAR";
        item.m_strName = i < rows.ColumnCount() ? CellFieldName(rows.ColumnName(i).c_str()) : CString("CUST_LABEL");
        item.m_nType = type == "INTEGER" ? adInteger : type == "DOUBLE" ? adDouble : adChar;
        item.m_nDefinedSize = type == "VARCHAR" ? 64 : 10;
        item.m_nPrecision = 12;
        desc.AddItem(item);
    }
    return desc;
}

// The baseline: SQLite reading every row of the cell table, and the engine writing the same
// features (the rows' values, the sectors built beforehand) through the recordset of a set with
// the same columns.
void SqliteAndRecordset(benchmark::State& state)
{
    Scene& scene = TheScene();
    std::vector<moLib::PathData> sectors;
    for (const Cell& c : scene.cells)
        sectors.push_back(sector::Outline({c.azimuth, c.x, c.y, 65, 50, c.carrierCount, c.carrierIndex}));
    const SqliteConnection db(scene.database, SqliteConnection::OpenMode::ReadOnly);
    for (auto _ : state) {
        SqliteStatement rows(db, "SELECT * FROM tbl_Cell ORDER BY CellSynIndex");
        std::vector<std::vector<SqlValue>> table;
        while (rows.Step()) {
            std::vector<SqlValue>& row = table.emplace_back();
            for (int i = 0; i < rows.ColumnCount(); ++i)
                row.push_back(rows.Column(i));
        }
        CLayerTableDesc desc = CellTableFields(rows);
        CLayerCreator creator;
        moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
        if (layer.IsEmpty()) {
            state.SkipWithError(creator.GetLastError().GetString());
            return;
        }
        moLib::CMoRecordset records = layer.GetRecords();
        const moLib::CMoFields fields = records.GetFields();
        // The engine at its best: each field object found once.
        std::vector<moLib::CMoField> columns;
        for (int i = 0; i < rows.ColumnCount(); ++i)
            columns.push_back(fields.Item(CellFieldName(rows.ColumnName(i).c_str())));
        moLib::CMoField shape = fields.Item("Shape");
        moLib::CMoPolygon polygon;
        polygon.CreateDispatch("MapObjects2.Polygon");
        records.SetAutoFlush(FALSE);
        for (std::size_t r = 0; r < table.size() && r < sectors.size(); ++r) {
            records.AddNew();
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const SqlValue& value = table[r][c];
                if (const auto* n = std::get_if<std::int64_t>(&value))
                    columns[c].SetValue(static_cast<double>(*n));
                else if (const auto* d = std::get_if<double>(&value))
                    columns[c].SetValue(*d);
                else if (const auto* t = std::get_if<std::string>(&value))
                    columns[c].SetValue(t->c_str());
            }
            polygon.SetPathData(sectors[r]);
            shape.SetValue(polygon);
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        layer.ReleaseFiles();
    }
}

CCellLayer& ShownLayer()
{
    static CCellLayer* layer = TheScene().ShowCells();
    return *layer;
}

void NewSiteRadius(benchmark::State& state)
{
    CCellLayer& layer = ShownLayer();
    int radius = 50;
    for (auto _ : state) {
        radius = radius == 50 ? 80 : 50;
        layer.SetBSRadius(radius);
        TheScene().Draw();
    }
}

// The drawing of the loaded layer alone, the share of it in the load's figure.
void DrawCells(benchmark::State& state)
{
    ShownLayer();
    for (auto _ : state)
        TheScene().Draw();
}

std::vector<int> RandomCIs()
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> ci(1, kCells);
    std::vector<int> cis(4096);
    for (int& c : cis)
        c = ci(random);
    return cis;
}

void FindCellIndexByCI(benchmark::State& state)
{
    CCellLayer& layer = ShownLayer();
    const std::vector<int> cis = RandomCIs();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(layer.FindCellIndex(cis[i++ % cis.size()], -255));
}

void CellsUnderAPoint(benchmark::State& state)
{
    CCellLayer& layer = ShownLayer();
    CMapMgr& manager = TheScene().view->GetMapMgr();
    std::vector<moLib::CMoPoint> points;
    for (const int ci : RandomCIs())
        points.push_back(layer.GetCellShape(ci, -255));
    std::size_t i = 0;
    for (auto _ : state) {
        const moLib::CMoPoint& p = points[i++ % points.size()];
        benchmark::DoNotOptimize(manager.GetCellsAtPoint(p.GetX(), p.GetY()));
    }
}

// What the lookups replace: the layer's records walked, CI read on each, to the cell's record.
void ScanForCI(benchmark::State& state)
{
    CCellLayer& layer = ShownLayer();
    const std::vector<int> cis = RandomCIs();
    moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
    const moLib::CMoField ci = records.GetFields().Item("CI");
    std::size_t i = 0;
    for (auto _ : state) {
        const moLib::AttributeValue wanted(static_cast<long>(cis[i++ % cis.size()]));
        for (records.MoveFirst(); !records.GetEOF() && ci.GetValue() != wanted; records.MoveNext()) {
        }
        benchmark::DoNotOptimize(records.GetEOF());
    }
}

// What the search under a click replaces: every cell's sector read and tested for the point.
void ScanForPoint(benchmark::State& state)
{
    CCellLayer& layer = ShownLayer();
    std::vector<moLib::CMoPoint> points;
    for (const int ci : RandomCIs())
        points.push_back(layer.GetCellShape(ci, -255));
    moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
    const moLib::CMoField shape = records.GetFields().Item("Shape");
    std::size_t i = 0;
    for (auto _ : state) {
        const moLib::CMoPoint& p = points[i++ % points.size()];
        int found = 0;
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            found += shape.GetShape().IsPointIn(p) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(LoadAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SqliteAndRecordset)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DrawCells)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NewSiteRadius)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(FindCellIndexByCI)->Unit(benchmark::kMicrosecond);
BENCHMARK(CellsUnderAPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanForCI)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanForPoint)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);  // the unit of the lookups: ratios compare figures

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"LoadAndDraw", "SqliteAndRecordset"},
                            {"DrawCells", "SqliteAndRecordset"},
                            {"NewSiteRadius", "SqliteAndRecordset"},
                            {"FindCellIndexByCI", "ScanForCI"},
                            {"CellsUnderAPoint", "ScanForPoint"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
