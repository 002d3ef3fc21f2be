// The map window's tools on a map of 1,000,000 samples over 30,000 cells (both point layers of
// the layer base, in a real map window of 1920 x 1080):
// Every figure is in microseconds, so that the ratios printed at the end compare like with like.
// - the update rules of the whole command table, as the idle update runs them (goal: 1 ms);
// - a hover tip appearing (the mouse moved, two timer ticks, the features under the cursor found
//   in every tipped layer), against a scan of the samples for the one under the cursor (goal:
//   1/1000 of the scan);
// - one key press walking the selection one record on, against a redraw of the map (goal: no
//   layer redrawn, so a small share of it);
// - a select by a rectangle holding 100,000 samples, with the highlight drawn, against a redraw
//   (goal: at most one redraw);
// - the star tool's rubber line following the mouse, against a redraw (goal: no layer redrawn).
//   bench_map_tools [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "afx/core/CCmdUI.h"
#include "afx/window/Keyboard.h"
#include "basekit/db/AdoTypes.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultIETable.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CLogFile.h"
#include "frame/CMapFrame.h"
#include "layers/CMapLayerBase.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMoToolManager.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "tools/CMoToolAutoCoverVerify.h"
#include "tools/CMoToolSelect.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kSamples = 1'000'000;
constexpr int kCells = 30'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kLeft = 113.0, kBottom = 22.5, kRight = 113.5, kTop = 22.8;
// A tipped layer type (the automatic-coverage kinds answer the verify tool's tips).
constexpr int kTippedType = 48;

// Every command id of the window's bars and menus.
const std::vector<UINT>& CommandTable()
{
    static const std::vector<UINT> ids = [] {
        std::vector<UINT> all;
        for (UINT id = 32608; id <= 32631; ++id)
            all.push_back(id);
        for (UINT id = 32640; id <= 32683; ++id)
            all.push_back(id);
        for (UINT id : {32690u, 32691u, 33160u, 32707u, 32717u, 32718u, 33137u, 33153u, 33155u, 33156u, 40000u})
            all.push_back(id);
        for (UINT id = 32720; id <= 32744; ++id)
            all.push_back(id);
        for (UINT id = 33300; id <= 33307; ++id)
            all.push_back(id);
        return all;
    }();
    return ids;
}

// A point layer of the layer base: every record of its subject becomes a feature.
class PointLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;
    int BuildTableDesc() override
    {
        m_tableDesc.RemoveAllItems();
        m_tableDesc.SetSymbolType(21);
        CTableDescItem item;
        item.m_nIndex = 0;
        item.m_strName = "MessageID";
        item.m_nType = adInteger;
        item.m_nDefinedSize = 10;
        item.m_nPrecision = 10;
        m_tableDesc.AddItem(item);
        return 1;
    }
    void InitData(ISubject* subject) override { AddSubjectRecords(subject); }
};

// A stream of count positions scattered over the area.
std::unique_ptr<CLogFile> PositionLog(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> rx(kLeft, kRight), ry(kBottom, kTop);
    std::string text = "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude\n";
    text.reserve(static_cast<std::size_t>(count) * 32);
    char line[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "%d,%.7f,%.7f\n", i + 1, rx(random), ry(random));
        text += line;
    }
    static const CParameters table = MakeDefaultIETable();
    auto catalog = std::make_shared<ParametersColumnCatalog>(table);
    return CLogFile::FromResult("bench.csv", LogFileReader::ReadText(text, "bench.csv", *catalog), catalog, {});
}

struct Scene {
    Scene()
    {
        host.mainFrame->ShowWindow(SW_SHOW);
        frame = dynamic_cast<CMapFrame*>(host.window->GetFrame());
        frame->MoveWindow(0, 0, kWidth, kHeight);
        view = host.view;
        QApplication::processEvents();
        cellLog = PositionLog(kCells, 5);
        sampleLog = PositionLog(kSamples, 7);
        AddLayer("cells", *cellLog);
        AddLayer("samples", *sampleLog);
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(kLeft, kBottom, kRight, kTop));
        QApplication::processEvents();
    }

    void AddLayer(const char* name, CLogFile& log)
    {
        auto layer = std::make_unique<PointLayer>(view);
        layer->SetLayerPathInMapFolder(name);
        layer->CreateMapLayer();
        layer->Update(log.GetStreams().begin()->second->GetSubject(1));
        view->GetMapMgr().RegisterLayer(name, std::move(layer), MapLayerIE);
        CMapLayerSetting setting(name, kTippedType);
        setting.SetLayerVisibility(1);
        setting.SetLayerSelected(1);
        g_project->AddMapLayerSetting(setting);
    }

    // The map as the window shows it, drawn again into a 1920 x 1080 picture.
    void Redraw()
    {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->GetMapPtr()->DrawBase(painter, image.size());
    }

    std::pair<long, long> Pixel(double x, double y) const
    {
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        return {std::lround(px), std::lround(py)};
    }

    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }

    BenchMapWindow host{kWidth, kHeight};
    CMapFrame* frame = nullptr;
    CGeopane* view = nullptr;
    std::unique_ptr<CLogFile> cellLog;
    std::unique_ptr<CLogFile> sampleLog;
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

void UpdateRules(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        for (UINT id : CommandTable()) {
            CCmdUI update;
            update.m_nID = id;
            update.DoUpdate(scene.frame, TRUE);
        }
    }
    state.counters["commands"] = static_cast<double>(CommandTable().size());
}

void Redraw(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.Redraw();
}

void TipAppears(benchmark::State& state)
{
    Scene& scene = TheScene();
    moLib::CMap1Ex* map = scene.view->GetMapPtr();
    map->GetToolManager()->SelectTool<CMoToolAutoCoverVerify>(nullptr, TRUE);
    int step = 0;
    for (auto _ : state) {
        const long x = 400 + (step++ % 2) * 600;
        CPoint screen(static_cast<int>(x), 300);
        map->ClientToScreen(&screen);
        afx::testing::SetCursorPosition(std::pair{screen.x, screen.y});
        map->FireMouseMove(0, 0, x, 300);
        scene.view->SendMessage(WM_TIMER, 1, 0);  // the resting place is noted
        scene.view->SendMessage(WM_TIMER, 1, 0);  // the tip shows
    }
    afx::testing::SetCursorPosition(std::nullopt);
}

// What the tip's searches replace: every sample's position compared with the cursor's.
void ScanSamplesForTip(benchmark::State& state)
{
    Scene& scene = TheScene();
    moLib::CMoRecordset records = scene.view->GetMapMgr().GetMapLayer("samples").GetRecords();
    const moLib::CMoField shape = records.GetFields().Item("Shape");
    const moLib::CMoPoint cursor = scene.view->GetMapPtr()->ToMapPoint(400.0F, 300.0F);
    const double tolerance = scene.view->GetMapPtr()->ToMapDistance(4.0F);
    for (auto _ : state) {
        long near = 0;
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
            const moLib::CMoPoint point = shape.GetShape().AsPoint();
            if (std::hypot(point.GetX() - cursor.GetX(), point.GetY() - cursor.GetY()) <= tolerance)
                ++near;
        }
        benchmark::DoNotOptimize(near);
    }
}

void KeyWalk(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Command(kCmdMapToolsArrow);
    auto* select = static_cast<CMoToolSelect*>(scene.view->GetMapPtr()->GetToolManager()->GetTool("ToolSelect"));
    moLib::CMoMapLayer samples = scene.view->GetMapMgr().GetMapLayer("samples");
    moLib::CMoRecordset first = samples.SearchExpression("MessageID = 500000");
    first.MoveFirst();
    select->SelectByShape(samples, first.GetFields().Item("Shape").GetShape());
    for (auto _ : state) {
        scene.view->OnKeyDown(VK_RIGHT);
        QApplication::processEvents();  // the overlay's repaint
    }
}

void SelectByRectangle(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Command(kCmdMapToolsSelectByRectangle);
    // A tenth of the area: some 100,000 samples.
    const double width = (kRight - kLeft) * 0.1;
    moLib::SetTrackHook([&](moLib::TrackKind) {
        return moLib::CMoShape(moLib::CMoRectangle::Make(kLeft, kBottom, kLeft + width, kTop));
    });
    long selected = 0;
    for (auto _ : state) {
        scene.view->GetMapPtr()->FireMouseDown(moLib::MouseButton::Left, 0, 10, 10);
        QApplication::processEvents();  // the highlight drawn
        auto* select = static_cast<CMoToolSelect*>(scene.view->GetMapPtr()->GetToolManager()->GetTool("ToolSelect"));
        selected = select->GetSelection("samples", nullptr).GetCount();
    }
    moLib::SetTrackHook(nullptr);
    state.counters["selected samples"] = static_cast<double>(selected);
    scene.Command(kCmdMapToolsArrow);
    scene.view->GetMapPtr()->FireMouseDown(moLib::MouseButton::Left, 0, 1, 1);  // selections dropped
}

void StarRubberLine(benchmark::State& state)
{
    Scene& scene = TheScene();
    moLib::CMap1Ex* map = scene.view->GetMapPtr();
    scene.Command(kCmdMapToolsStarDistance);
    map->FireMouseDown(moLib::MouseButton::Left, 0, 900, 500);
    map->FireMouseUp(moLib::MouseButton::Left, 0, 900, 500);
    int step = 0;
    for (auto _ : state) {
        map->FireMouseMove(0, 0, 300 + step % 900, 200 + step % 500);
        ++step;
        QApplication::processEvents();  // the overlay's repaint
    }
}

BENCHMARK(UpdateRules)->Unit(benchmark::kMicrosecond);
BENCHMARK(Redraw)->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(TipAppears)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScanSamplesForTip)->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(KeyWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectByRectangle)->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(StarRubberLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"TipAppears", "ScanSamplesForTip"},
                            {"KeyWalk", "Redraw"},
                            {"SelectByRectangle", "Redraw"},
                            {"StarRubberLine", "Redraw"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
