// A layer object fed by a stream of 1,000,000 samples with 10 fields, 3 of them written to the
// layer, in a real map window:
// - the whole update road (every record added as a feature, the feature index built, the map's
//   extent widened) and the first drawing of the map at 1920 x 1080, against the map engine
//   writing the same points and 3 fields through its recordset alone, and with that drawing;
// - the feature index's bytes per record (counter "index bytes/record");
// - GetFeatureByKey and MoveCurrentRecord against a scan of the layer's records for the key.
//   bench_layer_update [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"
#include "EngineLayerDrawing.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "basekit/db/AdoTypes.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultIETable.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CLogFile.h"
#include "layers/CLayerCreator.h"
#include "layers/CMapLayerBase.h"
#include "listenkit/ISubject.h"
#include "view/CGeopane.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 1'000'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// A drive-test area of about 0.5 x 0.3 degrees.
constexpr double kLeft = 113.0, kBottom = 22.5, kRight = 113.5, kTop = 22.8;

// The written fields: a double IE under its map name, an integer IE and a text IE.
struct WrittenField {
    const char* name;
    int adoType;
};
constexpr WrittenField kWritten[] = {{"PCCPCHRSCP", adDouble}, {"CI", adInteger}, {"CellName", adChar}};

// The samples as the stream holds them, kept for the baseline.
struct Samples {
    std::vector<double> x, y, rscp;
    std::vector<long> ci;
    std::vector<std::string> cell;
};

// The stream: 10 fields per sample, positions scattered over the area.
std::string GenerateLog(Samples& samples)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> rx(kLeft, kRight), ry(kBottom, kTop), level(-115.0, -45.0);
    std::string text = "#StreamName=UE1\n#Network=TD-SCDMA\n"
                       "MessageID,Longitude,Latitude,PCCPCH_RSCP,CI,UARFCN,CellParameterID,RxLev,CellName,Note\n";
    text.reserve(static_cast<std::size_t>(kRecords) * 90);
    char line[256];
    for (int i = 0; i < kRecords; ++i) {
        samples.x.push_back(std::round(rx(random) * 1e7) / 1e7);
        samples.y.push_back(std::round(ry(random) * 1e7) / 1e7);
        samples.rscp.push_back(std::round(level(random) * 10) / 10);
        samples.ci.push_back(10000 + i % 3000);
        std::string& cell = samples.cell.emplace_back("C");  // appended: GCC 12 warns falsely on "C" + text
        cell += std::to_string(i % 3000);
        std::snprintf(line, sizeof line, "%d,%.7f,%.7f,%.1f,%ld,%d,%d,%.1f,%s,n%d\n", i + 1, samples.x.back(),
                      samples.y.back(), samples.rscp.back(), samples.ci.back(), 10055 + i % 7, i % 128,
                      samples.rscp.back() + 3, samples.cell.back().c_str(), i % 10);
        text += line;
    }
    return text;
}

// The description of the written fields' set at path.
CLayerTableDesc WrittenFields(const CString& path)
{
    CLayerTableDesc desc;
    desc.SetLayerPath(path);
    int index = 0;
    for (const WrittenField& field : kWritten) {
        CTableDescItem item;
        item.m_nIndex = index++;
        item.m_strName = field.name;
        item.m_nType = field.adoType;
        item.m_nDefinedSize = 10;
        item.m_nPrecision = 12;
        desc.AddItem(item);
    }
    return desc;
}

// The layer under test: its InitData adds every sample of the subject, in one batch.
class SampleLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;

    int BuildTableDesc() override
    {
        m_tableDesc = WrittenFields(m_tableDesc.GetLayerPath());
        return 1;
    }
    void InitData(ISubject* subject) override { AddSubjectRecords(subject); }
    std::size_t IndexBytes() const { return m_featureIndex.GetBytes(); }
};

// A map window of the plug-in and the stream read from the generated log.
struct Scene : BenchMapWindow {
    Scene() : BenchMapWindow(kWidth, kHeight)
    {
        static const CParameters table = MakeDefaultIETable();
        auto catalog = std::make_shared<ParametersColumnCatalog>(table);
        log = CLogFile::FromResult("bench.csv", LogFileReader::ReadText(GenerateLog(samples), "bench.csv", *catalog),
                                   catalog, {});
        subject = log->GetStreams().begin()->second->GetSubject(1);
    }

    // A new layer of that name on the map, its update road run.
    std::unique_ptr<SampleLayer> MakeLayer(const char* name, bool update)
    {
        auto layer = std::make_unique<SampleLayer>(view);
        layer->SetLayerPathInMapFolder(name);
        layer->CreateMapLayer();
        if (update)
            layer->Update(subject);
        return layer;
    }

    // The map as the window shows it, drawn into a 1920 x 1080 picture.
    void Draw()
    {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->GetMapPtr()->DrawBase(painter, image.size());
    }

    Samples samples;
    std::unique_ptr<CLogFile> log;
    ISubject* subject = nullptr;
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

void UpdateRoad(benchmark::State& state)
{
    Scene& scene = TheScene();
    std::size_t indexBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SampleLayer> layer = scene.MakeLayer("road", false);
        state.ResumeTiming();
        layer->Update(scene.subject);
        scene.Draw();
        state.PauseTiming();
        indexBytes = layer->IndexBytes();
        layer->RemoveFromMap();
        layer.reset();
        state.ResumeTiming();
    }
    state.counters["index bytes/record"] = static_cast<double>(indexBytes) / kRecords;
}

// The engine alone: the same points and values written through the recordset of a set made
// from the same description, then optionally the same drawing.
void WriteThroughRecordset(benchmark::State& state, bool draw)
{
    Scene& scene = TheScene();
    const Samples& s = scene.samples;
    CLayerTableDesc desc = WrittenFields(CMapMgr::GetMapFolder() + "engine.shp");
    for (auto _ : state) {
        CLayerCreator creator;
        moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
        moLib::CMoRecordset records = layer.GetRecords();
        const moLib::CMoFields fields = records.GetFields();
        // The engine at its best: each field object found once.
        moLib::CMoField rscp = fields.Item("PCCPCHRSCP"), ci = fields.Item("CI"), cell = fields.Item("CellName");
        moLib::CMoField shape = fields.Item("Shape");
        records.SetAutoFlush(FALSE);
        moLib::CMoPoint point = moLib::CMoPoint::Make(0, 0);
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            records.AddNew();
            rscp.SetValue(s.rscp[i]);
            ci.SetValue(s.ci[i]);
            cell.SetValue(s.cell[i].c_str());
            point.SetX(s.x[i]);
            point.SetY(s.y[i]);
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

// The layer the lookups run on, updated once.
SampleLayer& LookupLayer()
{
    static std::unique_ptr<SampleLayer> layer = TheScene().MakeLayer("lookups", true);
    return *layer;
}

std::vector<int> RandomKeys()
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> key(1, kRecords);
    std::vector<int> keys(4096);
    for (int& k : keys)
        k = key(random);
    return keys;
}

void GetFeatureByKey(benchmark::State& state)
{
    SampleLayer& layer = LookupLayer();
    const std::vector<int> keys = RandomKeys();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(layer.GetFeatureByKey(keys[i++ % keys.size()]));
}

void MoveCurrentRecord(benchmark::State& state)
{
    SampleLayer& layer = LookupLayer();
    const std::vector<int> keys = RandomKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        // A new selection of one record every 64 moves, so that the moves start all over the index.
        const std::vector<int> selected{keys[(i++ / 64) % keys.size()]};
        benchmark::DoNotOptimize(layer.MoveCurrentRecord(VK_RIGHT, selected));
    }
}

// What the lookups replace: the layer's records walked, a field read on each, until the key's
// record (the records hold the samples in message-id order), and its point read.
void ScanForKey(benchmark::State& state)
{
    SampleLayer& layer = LookupLayer();
    const std::vector<int> keys = RandomKeys();
    moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    const moLib::CMoField read = fields.Item("CI");
    const moLib::CMoField shape = fields.Item("Shape");
    std::size_t i = 0;
    for (auto _ : state) {
        const int key = keys[i++ % keys.size()];
        int id = 1;
        for (records.MoveFirst(); !records.GetEOF() && id != key; records.MoveNext(), ++id)
            benchmark::DoNotOptimize(read.GetValue());
        benchmark::DoNotOptimize(shape.GetShape());
    }
}

BENCHMARK(UpdateRoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecordsetAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RecordsetAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GetFeatureByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveCurrentRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanForKey)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"UpdateRoad", "RecordsetAlone"},
                            {"UpdateRoad", "RecordsetAndDraw"},
                            {"GetFeatureByKey", "ScanForKey"},
                            {"MoveCurrentRecord", "ScanForKey"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
