// The IE layer over a sample project's TD-SCDMA drive of 1,000,000 messages with 8 neighbours:
// - showing one parameter (the layer made, its update road, the renderer by class breaks and
//   the first drawing at 1920 x 1080) against the map engine writing the same points with the
//   layer's fields through its recordset alone, and with that drawing;
// - moving the host's current record along the layer, and drawing a selected sample's lines to
//   its serving and neighbour cells: each redraws the overlay only, no layer;
// - end to end, quill loading the log and showing the parameter against quill only loading it
//   (one run each per iteration).
//   bench_ie_layer [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "BenchTableField.h"
#include "DriveScene.h"
#include "EngineLayerDrawing.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "basekit/SystemState.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/db/AdoTypes.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultIETable.h"
#include "drivetest/CIELayer.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "forgeworks/CFactory.h"
#include "layers/CLayerCreator.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "make-project/SampleProject.h"
#include "mapctl/CMoToolManager.h"
#include "tools/CMoToolSelect.h"
#include "view/CGeopane.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 1'000'000;
constexpr const char* kWindow = "Map_1";
constexpr const char* kStream = "TD-SCDMA_Drive";
constexpr const char* kParameter = "PCCPCH_RSCP";

// The fields of the layer and the values the baseline writes.
struct SampleFields {
    std::vector<double> id, rscp, ci, code, channel, lon, lat;
};

struct Scene : DriveScene {
    Scene()
        : DriveScene({.messages = kMessages, .neighbours = 8, .scanEntries = 1, .gsmLog = false, .lteLog = false},
                     kWindow, "Map_1-Cells-Cell", nullptr)
    {
        subject = Samples(kStream);
        ReadSamples();
    }

    void ReadSamples()
    {
        subject->BeginIteration();
        subject->MoveFirst();
        const char* names[] = {"MessageID", kParameter, "CI", "CellParameterID", "UARFCN", "Longitude", "Latitude"};
        std::vector<double>* columns[] = {&samples.id,      &samples.rscp, &samples.ci, &samples.code,
                                          &samples.channel, &samples.lon,  &samples.lat};
        for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext()) {
            for (int i = 0; i < 7; ++i) {
                double value = -255.0;
                subject->GetIEValue(names[i], value);
                columns[i]->push_back(value);
            }
        }
        subject->EndIteration();
    }

    CString LayerName() const { return ConstructLayerName(kWindow, kStream, kParameter, MapLayerIE); }

    CIELayer* ShowLayer()
    {
        return dynamic_cast<CIELayer*>(view->GetMapMgr().GetLayer(Show(kStream, kParameter, MapLayerIE, subject)));
    }

    ISubject* subject = nullptr;
    SampleFields samples;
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
        if (scene.ShowLayer() == nullptr)
            state.SkipWithError("no layer");
        scene.Draw();
        state.PauseTiming();
        scene.view->GetMapMgr().RemoveLayerWithLegend(scene.LayerName());
        state.ResumeTiming();
    }
}

// The engine alone: the same points with the layer's fields written through a recordset.
void WriteThroughRecordset(benchmark::State& state, bool draw)
{
    Scene& scene = TheScene();
    const SampleFields& s = scene.samples;
    CLayerTableDesc desc;
    desc.SetLayerPath(CMapMgr::GetMapFolder() + "engine.shp");
    const char* names[] = {"MessageID", "PCCPCHRSCP", "CI", "CellParaID", "UARFCN", "Longitude", "Latitude"};
    const int types[] = {adInteger, adDouble, adInteger, adInteger, adInteger, adDouble, adDouble};
    for (int i = 0; i < 7; ++i)
        desc.AddItem(BenchTableField(i, names[i], types[i]));
    desc.AddItem(BenchTableField(7, "CUST_LABEL", adChar));
    const std::vector<double>* values[] = {&s.id, &s.rscp, &s.ci, &s.code, &s.channel, &s.lon, &s.lat};
    for (auto _ : state) {
        CLayerCreator creator;
        moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
        moLib::CMoRecordset records = layer.GetRecords();
        const moLib::CMoFields fields = records.GetFields();
        std::vector<moLib::CMoField> targets;
        for (const char* name : names)
            targets.push_back(fields.Item(name));
        moLib::CMoField shape = fields.Item("Shape");
        records.SetAutoFlush(FALSE);
        moLib::CMoPoint point = moLib::CMoPoint::Make(0, 0);
        for (std::size_t row = 0; row < s.id.size(); ++row) {
            records.AddNew();
            for (std::size_t f = 0; f < targets.size(); ++f)
                targets[f].SetValue((*values[f])[row]);
            point.SetX(s.lon[row]);
            point.SetY(s.lat[row]);
            shape.SetValue(point.GetDispatch());
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        if (draw)
            DrawEngineLayer(*scene.view->GetMapPtr(), layer, [&scene] { scene.Draw(); });
        layer.ReleaseFiles();
    }
}

void RecordsetAlone(benchmark::State& state)
{
    WriteThroughRecordset(state, false);
}
void RecordsetAndDraw(benchmark::State& state)
{
    WriteThroughRecordset(state, true);
}

// The layer the moves and lines run on, shown once, the current layer of the window.
CIELayer& ShownLayer()
{
    static CIELayer* layer = [] {
        Scene& scene = TheScene();
        CIELayer* shown = scene.ShowLayer();
        scene.view->GetMapMgr().SetCurLayerName(shown->GetLayerName());
        g_systemConfig.SetLineSwitches(TRUE, TRUE, FALSE, TRUE, FALSE, 8);
        scene.view->GetMapPtr()->GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE);
        scene.Draw();
        return shown;
    }();
    return *layer;
}

void MoveCurrentRecord(benchmark::State& state)
{
    Scene& scene = TheScene();
    ShownLayer();
    std::size_t row = 0;
    for (auto _ : state) {
        row = (row + 1) % scene.samples.id.size();
        scene.subject->SelectRecord(static_cast<int>(scene.samples.id[row]), nullptr);
        scene.DrawOverlay();
    }
}

void SelectedSampleLines(benchmark::State& state)
{
    Scene& scene = TheScene();
    CIELayer& layer = ShownLayer();
    std::size_t row = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        // A sample not seen before each time, so that its lines are computed and drawn.
        row = (row + 997) % scene.samples.id.size();
        scene.subject->SelectRecord(static_cast<int>(scene.samples.id[row]), nullptr);
        scene.DrawOverlay();
        lines = layer.GetServingLineList().size() + layer.GetNeighbourLineList().size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// quill without a display on the sample project, writing a screenshot; with the parameter shown
// or only loading the log.
void RunQuill(benchmark::State& state, bool show)
{
    Scene& scene = TheScene();
    QStringList args = {"--project", QString::fromStdString(scene.project),
                        "--log",     QString::fromStdString(scene.log),
                        "--window",  kWindow};
    if (show)
        args << "--show" << QString(kStream) + ":" + kParameter;
    args << "--screenshot" << scene.folder.filePath(show ? "shown.png" : "loaded.png");
    for (auto _ : state) {
        QProcess quill;
        quill.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        quill.start(QUILL_PROGRAM, args);
        if (!quill.waitForFinished(600000) || quill.exitCode() != 0)
            state.SkipWithError("quill failed");
    }
}

void QuillShowsTheParameter(benchmark::State& state)
{
    RunQuill(state, true);
}
void QuillLoadsTheLog(benchmark::State& state)
{
    RunQuill(state, false);
}

BENCHMARK(ShowParameter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecordsetAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecordsetAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MoveCurrentRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectedSampleLines)->Unit(benchmark::kMillisecond);
BENCHMARK(QuillShowsTheParameter)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(QuillLoadsTheLog)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"ShowParameter", "RecordsetAlone"},
                            {"ShowParameter", "RecordsetAndDraw"},
                            {"QuillShowsTheParameter", "QuillLoadsTheLog"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
