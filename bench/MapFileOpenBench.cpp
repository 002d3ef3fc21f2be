// Opening a shapefile of 1,000,000 points with two fields as a map file in a real map window
// (CGeopane::OpenMap: the layer manager's checks, the colour kept in the .shx, the layer's
// setting), against the map engine's own open of the same set (a data connection on the folder,
// its data set found, a layer made of it and put on the map). The two take turns in every
// iteration, so that a change of the machine's load weighs on both alike; the counters give both
// mean times and the median of the iterations' ratios.
//   bench_map_file_open [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"
#include "QtBenchmarkMain.h"

#include "molib/data/table/FieldDef.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/ShapeType.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kPoints = 1'000'000;
constexpr const char* kTitle = "points";

// The set "<folder>/points.shp": points scattered over a city, a level and a cell name each.
bool WritePoints(const QString& folder)
{
    moLib::CMoDataConnection connection;
    connection.CreateDispatch("MapObjects2.DataConnection");
    connection.SetDatabase(folder.toUtf8().constData());
    if (!connection.Connect())
        return false;
    moLib::CMoMapLayer layer;
    layer.CreateDispatch("MapObjects2.MapLayer");
    layer.SetGeoDataset(connection.AddGeoDataset(
        kTitle, moLib::moShapeTypePoint,
        moLib::CMoTableDesc::Make({{"LEVEL", moLib::moDouble, 8, -1, 1}, {"CELL", moLib::moString, -1, 12}})));
    if (layer.GetGeoDataset().IsEmpty())
        return false;
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    moLib::CMoField level = fields.Item("LEVEL"), cell = fields.Item("CELL"), shape = fields.Item("Shape");
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(121.3, 121.6), y(31.1, 31.3), dbm(-115.0, -45.0);
    moLib::CMoPoint point = moLib::CMoPoint::Make(0, 0);
    char name[16];
    records.SetAutoFlush(FALSE);
    for (int i = 0; i < kPoints; ++i) {
        records.AddNew();
        level.SetValue(dbm(random));
        std::snprintf(name, sizeof name, "C%d", i % 3000);
        cell.SetValue(name);
        point.SetX(x(random));
        point.SetY(y(random));
        shape.SetValue(point.GetDispatch());
        records.Update();
    }
    records.SetAutoFlush(TRUE);
    layer.ReleaseFiles();
    return true;
}

// A map window of the plug-in and the point set in a folder of its own.
struct Scene : BenchMapWindow {
    Scene() : BenchMapWindow(1920, 1080)
    {
        written = WritePoints(files.path());
        shp = CString::FromQString(files.filePath(QString(kTitle) + ".shp"));
    }

    QTemporaryDir files;
    bool written = false;
    CString shp;
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

// The engine's own open: the set found in its folder and its layer put on the map.
bool EngineOpen(Scene& scene)
{
    moLib::CMoDataConnection connection;
    connection.CreateDispatch("MapObjects2.DataConnection");
    connection.SetDatabase(scene.files.path().toUtf8().constData());
    if (!connection.Connect())
        return false;
    moLib::CMoMapLayer layer;
    layer.CreateDispatch("MapObjects2.MapLayer");
    layer.SetGeoDataset(connection.FindGeoDataset(kTitle));
    return !layer.GetGeoDataset().IsEmpty() && scene.view->GetMapPtr()->GetLayers().Add(layer.GetDispatch());
}

void OpenMapFileAgainstEngine(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.written) {
        state.SkipWithError("the point set cannot be written");
        return;
    }
    CMapMgr& manager = scene.view->GetMapMgr();
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::vector<double> ratios;
    Milliseconds engineTime{0}, openTime{0};
    const auto clear = [&] {
        while (manager.GetMapLayerCount() > 0)
            manager.RemoveMapLayer(kTitle);
    };
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!EngineOpen(scene)) {
            state.SkipWithError("the engine cannot open the set");
            return;
        }
        const Milliseconds engine = std::chrono::steady_clock::now() - start;
        clear();
        const auto middle = std::chrono::steady_clock::now();
        scene.view->OpenMap({scene.shp}, 1);
        const Milliseconds open = std::chrono::steady_clock::now() - middle;
        if (manager.GetMapLayerCount() != 1) {
            state.SkipWithError("the map file did not open");
            return;
        }
        clear();
        engineTime += engine;
        openTime += open;
        ratios.push_back(open / engine);
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineTime.count() / n;
    state.counters["open_map_file_ms"] = openTime.count() / n;
    state.counters["median_open_per_engine"] = ratios[ratios.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("OpenMapFileAgainstEngine", OpenMapFileAgainstEngine)
        ->Iterations(7)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return RunQtBenchmarks(argc, argv);
}
