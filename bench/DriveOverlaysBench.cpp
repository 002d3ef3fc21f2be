// The network-wide line layer and the log trace over a million records:
// - the network-wide line layer writing 1,000,000 lines from samples to 30,000 cells and colouring
//   them, against the map engine writing the same lines with the same fields through its
//   recordset alone;
// - the log trace of a 1,000,000-message log, against one pass over the messages reading what
//   the trace reads plus writing the same trace points through the recordset alone.
//   bench_drive_overlays [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"
#include "BenchTableField.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "basekit/db/AdoTypes.h"
#include "basekit/project/DefaultIETable.h"
#include "drivetest/CLogTraceLayer.h"
#include "drivetest/CNetLineLayer.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IMessageRecord.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CLogFile.h"
#include "layers/CLayerCreator.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoints.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 1'000'000;
constexpr int kCells = 30'000;

// The network-wide line layer with its level field given, as a build for a TD-SCDMA stream fixes it.
class LevelLines : public CNetLineLayer {
public:
    explicit LevelLines(CGeopane* view) : CNetLineLayer(view) { m_strValueField = "PCCPCHRSCP"; }
};

struct Scene {
    Scene()
    {
        MakeLines();
        MakeLog();
    }

    // Samples along a drive, each to one of the cells of a grid.
    void MakeLines()
    {
        lines.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const int cell = static_cast<int>((static_cast<long long>(i) * 7919) % kCells);
            NetLineRecord record;
            record.nValue = -50 - i % 70;
            record.line.dFromX = 116.0 + 0.5 * i / kRecords;
            record.line.dFromY = 39.8 + 0.1 * std::sin(i * 1e-4);
            record.line.dToX = 116.0 + 0.5 * (cell % 200) / 200.0;
            record.line.dToY = 39.7 + 0.3 * (cell / 200) / 150.0;
            lines.push_back(record);
        }
    }

    // A drive turning one degree per message and moving 10 m each.
    void MakeLog()
    {
        std::string text = "#StreamName=Trace\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,Heading,Distance\n";
        text.reserve(static_cast<std::size_t>(kRecords) * 40);
        char row[96];
        for (int i = 0; i < kRecords; ++i) {
            std::snprintf(row, sizeof row, "%d,%.6f,%.6f,%d,10\n", i, 116.0 + 0.5 * i / kRecords,
                          39.8 + 0.1 * std::sin(i * 1e-4), i % 360);
            text += row;
        }
        auto catalog = std::make_shared<ParametersColumnCatalog>(table);
        log = CLogFile::FromResult("trace.csv", LogFileReader::ReadText(text, "trace.csv", *catalog), catalog, {});
    }

    BenchMapWindow map{1920, 1080};
    CGeopane* view = map.view;
    CParameters table = MakeDefaultIETable();
    std::vector<NetLineRecord> lines;
    std::unique_ptr<CLogFile> log;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void NetLineLayer(benchmark::State& state)
{
    Scene& scene = TheScene();
    LevelLines layer(scene.view);
    layer.SetLayerPathInMapFolder("Map_1-Lines-NetLine");
    for (auto _ : state) {
        if (!layer.BuildLines(scene.lines))
            state.SkipWithError("no lines");
    }
    scene.view->GetMapMgr().RemoveMapLayer(layer.GetLayerName());
}

void NetLineRecordsetAlone(benchmark::State& state)
{
    Scene& scene = TheScene();
    CLayerTableDesc desc;
    desc.SetLayerPath(CMapMgr::GetMapFolder() + "engine_lines.shp");
    desc.SetSymbolType(22);
    desc.AddItem(BenchTableField(0, "PCCPCHRSCP", adDouble));
    desc.AddItem(BenchTableField(1, "CUST_LABEL", adChar));
    for (auto _ : state) {
        CLayerCreator creator;
        moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
        moLib::CMoRecordset records = layer.GetRecords();
        const moLib::CMoFields fields = records.GetFields();
        moLib::CMoField value = fields.Item(0L);
        moLib::CMoField shape = fields.Item("Shape");
        moLib::CMoPoint from = moLib::CMoPoint::Make(0, 0);
        moLib::CMoPoint to = moLib::CMoPoint::Make(0, 0);
        moLib::CMoPoints points = moLib::CMoPoints::Make();
        moLib::CMoLine line;
        line.CreateDispatch("MapObjects2.Line");
        moLib::CMoParts parts = line.GetParts();
        records.SetAutoFlush(FALSE);
        for (const NetLineRecord& record : scene.lines) {
            from.SetX(record.line.dFromX);
            from.SetY(record.line.dFromY);
            to.SetX(record.line.dToX);
            to.SetY(record.line.dToY);
            points.Clear();
            points.Add(from);
            points.Add(to);
            parts.Clear();
            parts.Add(points);
            records.AddNew();
            value.SetValue(static_cast<long>(record.nValue));
            shape.SetValue(line);
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        records.StopEditing();
        layer.ReleaseFiles();
    }
}

// The trace points of one build, for the baseline to write as many.
long TracePointCount()
{
    Scene& scene = TheScene();
    static const long count = [&scene] {
        CLogTraceLayer layer(scene.view);
        layer.SetLayerPathInMapFolder("Map_1-trace-LogTrace");
        layer.CreateMapLayer();
        layer.SetSource(scene.log.get());
        layer.BuildTrace();
        const long points = layer.GetMapLayer().GetRecords().GetCount();
        scene.view->GetMapMgr().RemoveMapLayer(layer.GetLayerName());
        return points;
    }();
    return count;
}

void LogTrace(benchmark::State& state)
{
    Scene& scene = TheScene();
    CLogTraceLayer layer(scene.view);
    layer.SetLayerPathInMapFolder("Map_1-trace-LogTrace");
    layer.SetSource(scene.log.get());
    for (auto _ : state) {
        // A new trace, as the manager shows one: its files made, then the trace built.
        if (!layer.CreateMapLayer() || !layer.BuildTrace())
            state.SkipWithError("no trace");
    }
    state.counters["points"] = static_cast<double>(layer.GetMapLayer().GetRecords().GetCount());
    scene.view->GetMapMgr().RemoveMapLayer(layer.GetLayerName());
}

void TracePassAndPoints(benchmark::State& state)
{
    Scene& scene = TheScene();
    const long pointCount = TracePointCount();
    CLayerTableDesc desc;
    desc.SetLayerPath(CMapMgr::GetMapFolder() + "engine_trace.shp");
    desc.AddItem(BenchTableField(0, "PICTURE", adInteger));
    IDataStream* stream = scene.log->GetStreams().begin()->second;
    // The stream makes its message records on the first request: once, not part of a pass.
    stream->GetMessageMap();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [id, record] : stream->GetMessageMap()) {
            float lon = 0, lat = 0, heading = 0, distance = 0;
            record->GetIEValue(2379, lon);
            record->GetIEValue(2380, lat);
            record->GetIEValue(2381, distance);
            record->GetIEValue(2386, heading);
            sum += lon + lat + heading + distance;
        }
        benchmark::DoNotOptimize(sum);
        CLayerCreator creator;
        moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
        moLib::CMoRecordset records = layer.GetRecords();
        const moLib::CMoFields fields = records.GetFields();
        moLib::CMoField picture = fields.Item(0L);
        moLib::CMoField shape = fields.Item("Shape");
        moLib::CMoPoint point = moLib::CMoPoint::Make(0, 0);
        records.SetAutoFlush(FALSE);
        for (long i = 0; i < pointCount; ++i) {
            point.SetX(116.0 + 1e-6 * static_cast<double>(i));
            point.SetY(39.8);
            records.AddNew();
            shape.SetValue(point);
            picture.SetValue(i % 25);
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        records.StopEditing();
        layer.ReleaseFiles();
    }
}

BENCHMARK(NetLineLayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NetLineRecordsetAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LogTrace)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TracePassAndPoints)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"NetLineLayer", "NetLineRecordsetAlone"}, {"LogTrace", "TracePassAndPoints"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
