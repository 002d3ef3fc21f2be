// The MapInfo conversion (CMapInfoConverter::Convert: the table's header read, its likely geometry
// kind translated, the others side by side when that leaves rows out, the finished sets moved in) on a table of 100,000 features, against one
// ogr2ogr run turning the same table into one shapefile with the same text encoding: a table of
// points and one of polygons (whose kind, unlike that of points and lines, the header does not
// tell). The same against the whole road of opening the table in a map window (the conversion,
// then the shapefiles it made opened as layers). The counters give both mean times and the
// median ratio.
//   bench_mapinfo_convert [Google Benchmark flags]

#include "BenchMapWindow.h"
#include "QtBenchmarkMain.h"
#include "mapmgr/CMapInfoConverter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kFeatures = 100000;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

bool RunOgr2Ogr(const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start("ogr2ogr", arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// "<folder>/<kind>.tab": kFeatures points or small squares with an id, a Chinese name and a value.
QString MakeTable(const char* kind)
{
    const QString tab = Folder().filePath(QString(kind) + ".tab");
    if (QFile::exists(tab))
        return tab;
    const QString csv = Folder().filePath(QString(kind) + ".csv");
    {
        QFile out(csv);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write("WKT,ID,NAME,VALUE\n");
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const bool points = std::strcmp(kind, "points") == 0;
        char line[400];
        for (int i = 0; i < kFeatures; ++i) {
            const double x = 116.0 + unit(random), y = 39.0 + unit(random), d = 0.0005;
            const int n = points ? std::snprintf(line, sizeof line, "\"POINT (%.6f %.6f)\"", x, y)
                                 : std::snprintf(line, sizeof line,
                                                 "\"POLYGON ((%.6f %.6f,%.6f %.6f,%.6f %.6f,%.6f %.6f,%.6f %.6f))\"", x,
                                                 y, x + d, y, x + d, y + d, x, y + d, x, y);
            std::string row(line, static_cast<std::size_t>(n));
            std::snprintf(line, sizeof line, ",%d,站点%d,%.2f\n", i, i, 100.0 * unit(random));
            row += line;
            out.write(row.data(), static_cast<qint64>(row.size()));
        }
        QFile types(Folder().filePath(QString(kind) + ".csvt"));
        if (!types.open(QIODevice::WriteOnly))
            return {};
        types.write("\"WKT\",\"Integer\",\"String(20)\",\"Real(12.2)\"\n");
    }
    if (!RunOgr2Ogr({"-f", "MapInfo File", "-lco", "ENCODING=CP936", "-a_srs", "EPSG:4326", "-oo",
                     "KEEP_GEOM_COLUMNS=NO", "-nln", kind, tab, csv}))
        return {};
    return tab;
}

// The table opened as map files in a map window, then its layers taken off again (untimed); why
// it did not open, empty when it did.
CString OpenInMapWindow(const QString& tab, std::chrono::steady_clock::time_point& opened)
{
    static auto* window = new BenchMapWindow(1920, 1080);  // lives to the end, as the host's windows do
    CMapMgr& manager = window->view->GetMapMgr();
    window->view->OpenMap({CString::FromQString(tab)}, 1);
    opened = std::chrono::steady_clock::now();
    const bool any = manager.GetMapLayerCount() > 0;
    for (const CString& name : manager.GetMapLayerNames())
        manager.RemoveMapLayer(name);
    return any ? CString() : CString("the table did not open");
}

// One iteration: ogr2ogr alone, then the road under test (the conversion, or the opening in a map
// window), each timed; the two take turns so that a change of the machine's load weighs on both
// alike, and the median of the iterations' ratios leaves out the ones a burst of load upset.
void AgainstOgr2Ogr(benchmark::State& state, const char* kind, bool open)
{
    const QString tab = MakeTable(kind);
    const QString alone = Folder().filePath(QString("alone_") + kind + ".shp");
    CMapInfoConverter converter;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::vector<double> ratios;
    Milliseconds ogr2ogrTime{0}, roadTime{0};
    for (auto _ : state) {
        for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".prj"})
            QFile::remove(QString(alone).replace(".shp", ext));
        const auto start = std::chrono::steady_clock::now();
        if (tab.isEmpty() || !RunOgr2Ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=GBK", alone, tab})) {
            state.SkipWithError("ogr2ogr failed");
            return;
        }
        const auto middle = std::chrono::steady_clock::now();
        auto end = middle;
        CString problem;
        if (open) {
            problem = OpenInMapWindow(tab, end);
        }
        else {
            if (!converter.Convert(CString::FromQString(tab), CString::FromQString(Folder().path())))
                problem = converter.GetLastError();
            end = std::chrono::steady_clock::now();
        }
        if (!problem.IsEmpty()) {
            state.SkipWithError(problem.GetString());
            return;
        }
        const Milliseconds ogr2ogr = middle - start, road = end - middle;
        ogr2ogrTime += ogr2ogr;
        roadTime += road;
        ratios.push_back(road / ogr2ogr);
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = static_cast<double>(state.iterations());
    state.counters["ogr2ogr_ms"] = ogr2ogrTime.count() / n;
    state.counters[open ? "open_ms" : "convert_ms"] = roadTime.count() / n;
    state.counters[open ? "median_open_per_ogr2ogr" : "median_convert_per_ogr2ogr"] = ratios[ratios.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    for (const bool open : {false, true}) {
        for (const char* kind : {"points", "polygons"}) {
            const std::string name = std::string(open ? "OpenAgainstOgr2Ogr/" : "ConvertAgainstOgr2Ogr/") + kind;
            benchmark::RegisterBenchmark(name.c_str(), AgainstOgr2Ogr, kind, open)
                ->Iterations(7)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return RunQtBenchmarks(argc, argv);
}
