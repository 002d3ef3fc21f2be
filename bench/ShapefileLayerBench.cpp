// Shapefile-backed layers on 1,000,000 point features with 8 attributes (a long key, five doubles,
// two short texts):
// - bulk insert through the recordset (AutoFlush off, AddNew, values, Update, StopEditing) against
//   ogr2ogr writing the same features from an equivalent CSV, in the same run;
// - a point search, a 3-pixel distance search and SearchExpression("MessageID = n") against full
//   scans with the same tests, on the layer with the R-tree and hash index that its first drawing or
//   search builds (what a user waits for on every later search), and that first point search of a
//   freshly loaded layer, which builds the R-tree, on its own;
// - resident memory of the loaded layer against the raw size of its coordinates and attributes,
//   measured in a child process that only loads the layer: in this process, which built and freed
//   the features, the allocator would hand the load memory it already holds and the growth would
//   read low.
//   bench_shapefile_layer [--features=N] [--folder=PATH] [Google Benchmark flags]
//   bench_shapefile_layer --measure-loaded-layer [--folder=PATH]   (the child's part)

#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/table/ShapeSearch.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/search/WhereClause.h"

#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace moLib;

namespace {

std::size_t g_features = 1000000;
fs::path g_folder = fs::temp_directory_path() / "geopane_bench_shapefile";

// Map units of 3 pixels when the layer's extent fills a window 1000 pixels wide.
constexpr double kWindowPixels = 1000.0;

struct Feature {
    double x, y;
    long id;
    double values[5];
    char cell[12];
    char band[8];
};

const std::vector<Feature>& Features()
{
    static const std::vector<Feature> features = [] {
        std::vector<Feature> out(g_features);
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> lon(116.0, 117.0), lat(39.5, 40.5), level(-120.0, -40.0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            Feature& f = out[i];
            f.x = lon(random);
            f.y = lat(random);
            f.id = static_cast<long>(i + 1);
            for (double& v : f.values)
                v = std::round(level(random) * 100.0) / 100.0;
            std::snprintf(f.cell, sizeof f.cell, "C%06zu", i % 50000);
            std::snprintf(f.band, sizeof f.band, "B%zu", i % 7);
        }
        return out;
    }();
    return features;
}

const char* const kDoubleNames[5] = {"RSRP", "RSRQ", "SINR", "RSSI", "TXPOWER"};

CMoTableDesc BenchDesc()
{
    CMoTableDesc desc = CMoTableDesc::Make({});
    desc.SetFieldCount(8);
    desc.SetFieldName(0, "MessageID");
    desc.SetFieldType(0, moLong);
    desc.SetFieldPrecision(0, 9);
    for (short i = 0; i < 5; ++i) {
        desc.SetFieldName(static_cast<short>(i + 1), kDoubleNames[i]);
        desc.SetFieldType(static_cast<short>(i + 1), moDouble);
        desc.SetFieldPrecision(static_cast<short>(i + 1), 12);
        desc.SetFieldScale(static_cast<short>(i + 1), 2);
    }
    desc.SetFieldName(6, "CellName");
    desc.SetFieldType(6, moString);
    desc.SetFieldLength(6, 10);
    desc.SetFieldName(7, "Band");
    desc.SetFieldType(7, moString);
    desc.SetFieldLength(7, 6);
    return desc;
}

CMoDataConnection Connect()
{
    CMoDataConnection connection;
    connection.CreateDispatch("MapObjects2.DataConnection");
    connection.SetDatabase(g_folder.string().c_str());
    connection.Connect();
    return connection;
}

void InsertThroughRecordset(benchmark::State& state)
{
    const auto& features = Features();
    for (auto _ : state) {
        CMoDataConnection connection = Connect();
        CMoMapLayer layer;
        layer.CreateDispatch("MapObjects2.MapLayer");
        layer.SetGeoDataset(connection.AddGeoDataset("bulk", moShapeTypePoint, BenchDesc()));
        CMoRecordset records = layer.GetRecords();
        records.SetAutoFlush(FALSE);
        CMoFields fields = records.GetFields();
        CMoPoint point = CMoPoint::Make(0, 0);  // one point object reused, as the layers do
        for (const Feature& f : features) {
            records.AddNew();
            fields.Item("MessageID").SetValue(f.id);
            for (int i = 0; i < 5; ++i)
                fields.Item(kDoubleNames[i]).SetValue(f.values[i]);
            fields.Item("CellName").SetValue(f.cell);
            fields.Item("Band").SetValue(f.band);
            point.SetX(f.x);
            point.SetY(f.y);
            fields.Item("Shape").SetValue(point.GetDispatch());
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        if (!records.StopEditing())
            state.SkipWithError(records.GetLastError().GetString());
    }
    state.counters["features"] = static_cast<double>(features.size());
}

void WriteCsv(const fs::path& csv)
{
    std::ofstream out(csv, std::ios::binary);
    out << "lon,lat,MessageID,RSRP,RSRQ,SINR,RSSI,TXPOWER,CellName,Band\n";
    char line[256];
    for (const Feature& f : Features()) {
        std::snprintf(line, sizeof line, "%.9f,%.9f,%ld,%.2f,%.2f,%.2f,%.2f,%.2f,%s,%s\n", f.x, f.y, f.id, f.values[0],
                      f.values[1], f.values[2], f.values[3], f.values[4], f.cell, f.band);
        out << line;
    }
    // Column types, so that ogr2ogr writes the same field types and widths as the layer.
    std::ofstream types(fs::path(csv).replace_extension(".csvt"), std::ios::binary);
    types << "\"Real\",\"Real\",\"Integer(9)\",\"Real(12.2)\",\"Real(12.2)\",\"Real(12.2)\",\"Real(12.2)\","
             "\"Real(12.2)\",\"String(10)\",\"String(6)\"\n";
}

void Ogr2OgrFromCsv(benchmark::State& state)
{
    const fs::path csv = g_folder / "bulk_source.csv";
    WriteCsv(csv);
    const fs::path out = g_folder / "bulk_ogr.shp";
    for (auto _ : state) {
        for (const char* ext : {".shp", ".shx", ".dbf", ".prj", ".cpg"})
            fs::remove(fs::path(out).replace_extension(ext));
        QProcess process;
        process.start("ogr2ogr", {"-f", "ESRI Shapefile", QString::fromStdString(out.string()),
                                  QString::fromStdString(csv.string()), "-oo", "X_POSSIBLE_NAMES=lon", "-oo",
                                  "Y_POSSIBLE_NAMES=lat", "-oo", "KEEP_GEOM_COLUMNS=NO", "-nln", "bulk_ogr"});
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            state.SkipWithError("ogr2ogr failed");
    }
}

// The layer written by the insert benchmark, loaded once for the searches.
struct Loaded {
    CMoMapLayer layer;
    std::shared_ptr<ShapefileDataset> data;
    double distance = 0.0;
};

Loaded LoadLayer()
{
    Loaded l;
    CMoDataConnection connection = Connect();
    l.layer.CreateDispatch("MapObjects2.MapLayer");
    l.layer.SetGeoDataset(connection.FindGeoDataset("bulk"));
    l.data = l.layer.GetGeoDataset().GetData();
    l.distance = 3.0 * l.layer.GetExtent().GetWidth() / kWindowPixels;
    return l;
}

CMoShape ProbePoint(std::size_t i);

// The layer as it is in use: its first drawing or search has built the R-tree, and the first
// search by MessageID the hash index.
Loaded& Layer()
{
    static Loaded loaded = [] {
        Loaded l = LoadLayer();
        benchmark::DoNotOptimize(l.layer.SearchShape(ProbePoint(0), moIdentical, "").GetCount());
        benchmark::DoNotOptimize(l.layer.SearchExpression("MessageID = 1").GetCount());
        return l;
    }();
    return loaded;
}

long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The child's part: loads the layer, then builds the R-tree and the MessageID hash index (they
// belong to a layer in use), and prints the feature count and the resident growth after each.
int MeasureLoadedLayer()
{
    const long before = ResidentBytes();
    Loaded layer = LoadLayer();
    const std::size_t features = layer.data->Table().LiveCount();
    const long loaded = ResidentBytes();
    benchmark::DoNotOptimize(layer.layer.SearchExpression("MessageID = 1").GetCount());
    benchmark::DoNotOptimize(layer.layer.SearchByDistance(CMoShape(CMoPoint::Make(116.5, 40.0)), 0.001, "").GetCount());
    const long indexed = ResidentBytes();
    std::printf("%zu %ld %ld\n", features, loaded - before, indexed - before);
    return 0;
}

void LoadedLayerMemory(benchmark::State& state)
{
    std::size_t features = 0;
    long loaded = 0, indexed = 0;
    for (auto _ : state) {
        QProcess child;
        child.setWorkingDirectory(QString::fromStdString(g_folder.string()));
        child.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
                    {"--measure-loaded-layer", QString::fromStdString("--folder=" + g_folder.string())});
        if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%zu %ld %ld", &features, &loaded, &indexed) != 3) {
            state.SkipWithError("the measuring child failed");
            return;
        }
    }
    double raw = 0.0;
    for (const Feature& f : Features())
        raw += 16 + 4 + 5 * 8 + std::strlen(f.cell) + std::strlen(f.band);
    state.counters["raw_MB"] = raw / 1e6;
    state.counters["loaded_MB"] = static_cast<double>(loaded) / 1e6;
    state.counters["with_indexes_MB"] = static_cast<double>(indexed) / 1e6;
    state.counters["loaded_per_raw"] = static_cast<double>(loaded) / raw;
    state.counters["indexed_per_raw"] = static_cast<double>(indexed) / raw;
    state.counters["features"] = static_cast<double>(features);
}

CMoShape ProbePoint(std::size_t i)
{
    const Feature& f = Features()[(i * 7919) % Features().size()];
    return CMoShape(CMoPoint::Make(f.x, f.y));
}

// Each search benchmark has the layer before it times: loading it is no part of a search.
void PointSearch(benchmark::State& state)
{
    Loaded& loaded = Layer();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded.layer.SearchShape(ProbePoint(i++), moIdentical, "").GetCount());
}

// The first search of a freshly loaded layer: the R-tree is built for it.
void FirstPointSearch(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Loaded> fresh = LoadLayer();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh->layer.SearchShape(ProbePoint(i++), moIdentical, "").GetCount());
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}

void PointFullScan(benchmark::State& state)
{
    FeatureTable& table = Layer().data->Table();
    std::size_t i = 0;
    for (auto _ : state) {
        const CMoShape probe = ProbePoint(i++);
        long found = 0;
        for (std::uint32_t f = 0; f < table.SlotCount(); ++f)
            found += MeetsMethod(table, f, probe, moIdentical) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

void DistanceSearch(benchmark::State& state)
{
    Loaded& loaded = Layer();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded.layer.SearchByDistance(ProbePoint(i++), loaded.distance, "").GetCount());
}

void DistanceFullScan(benchmark::State& state)
{
    FeatureTable& table = Layer().data->Table();
    const double distance = Layer().distance;
    std::size_t i = 0;
    for (auto _ : state) {
        const CMoShape probe = ProbePoint(i++);
        long found = 0;
        for (std::uint32_t f = 0; f < table.SlotCount(); ++f)
            found += IsWithinDistance(table, f, probe, distance) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

std::string IdExpression(std::size_t i)
{
    return "MessageID = " + std::to_string((i * 7919) % Features().size() + 1);
}

void ExpressionSearch(benchmark::State& state)
{
    Loaded& loaded = Layer();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded.layer.SearchExpression(IdExpression(i++).c_str()).GetCount());
}

void ExpressionFullScan(benchmark::State& state)
{
    FeatureTable& table = Layer().data->Table();
    std::size_t i = 0;
    for (auto _ : state) {
        const WhereClause clause = WhereClause::Compile(IdExpression(i++), table);
        long found = 0;
        for (std::size_t f = 0; f < table.SlotCount(); ++f)
            found += clause.Matches(table, f) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bool measureLoadedLayer = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--features=", 11) == 0)
            g_features = std::stoul(argv[i] + 11);
        else if (std::strncmp(argv[i], "--folder=", 9) == 0)
            g_folder = argv[i] + 9;
        else if (std::strcmp(argv[i], "--measure-loaded-layer") == 0)
            measureLoadedLayer = true;
    }
    if (measureLoadedLayer)
        return MeasureLoadedLayer();
    fs::create_directories(g_folder);
    Features();
    benchmark::RegisterBenchmark("InsertThroughRecordset", InsertThroughRecordset)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Ogr2OgrFromCsv", Ogr2OgrFromCsv)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("LoadedLayerMemory", LoadedLayerMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PointSearch", PointSearch)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PointFullScan", PointFullScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstPointSearch", FirstPointSearch)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DistanceSearch3px", DistanceSearch)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DistanceFullScan3px", DistanceFullScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ExpressionSearchMessageID", ExpressionSearch)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ExpressionFullScanMessageID", ExpressionFullScan)->Unit(benchmark::kMillisecond);
    int benchArgc = 1;
    std::vector<char*> benchArgv{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--features=", 11) != 0 && std::strncmp(argv[i], "--folder=", 9) != 0) {
            benchArgv.push_back(argv[i]);
            ++benchArgc;
        }
    }
    benchmark::Initialize(&benchArgc, benchArgv.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
