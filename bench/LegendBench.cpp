// The legend of a real map window:
// - 50 layers of 2,000 samples with 20 colour classes each: the rebuild of one layer's group after
//   its update (UpdateLayer) against the rebuild of all 50 groups (RebuildAll);
// - a layer of 1,000,000 points: a click on its check box that shows it (the map drawn once with
//   the layer) against one drawing of the map with the layer, and the click that hides it.
//   bench_legend [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "afx/core/CWinApp.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/window/Keyboard.h"
#include "basekit/db/AdoTypes.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultEvents.h"
#include "basekit/project/DefaultIETable.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CLogFile.h"
#include "frame/CMapFrame.h"
#include "layers/CMapLayerBase.h"
#include "legend/CLegend.h"
#include "legend/CLegendView.h"
#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgr.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"
#include "view/CGeopane.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kLayers = 50;
constexpr int kClasses = 20;
constexpr int kSamplesPerLayer = 2000;
constexpr int kBigLayerPoints = 1'000'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Samples with a cell name of kClasses values; positions scattered over a small area.
std::string GenerateLog(int samples)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(113.0, 113.5), y(22.5, 22.8);
    std::string text = "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,CellName\n";
    char line[128];
    for (int i = 0; i < samples; ++i) {
        std::snprintf(line, sizeof line, "%d,%.7f,%.7f,%d\n", i + 1, x(random), y(random), i % kClasses);
        text += line;
    }
    return text;
}

// A layer of the samples with a colour class per cell name.
class ClassLayer : public CMapLayerBase {
public:
    using CMapLayerBase::CMapLayerBase;

    int BuildTableDesc() override
    {
        m_tableDesc.RemoveAllItems();
        m_tableDesc.SetSymbolType(21);
        const char* names[] = {"MessageID", "CellName"};
        const int types[] = {adInteger, adChar};
        for (int i = 0; i < 2; ++i) {
            CTableDescItem item;
            item.m_nIndex = i;
            item.m_strName = names[i];
            item.m_nType = types[i];
            item.m_nDefinedSize = 16;
            item.m_nPrecision = 10;
            m_tableDesc.AddItem(item);
        }
        return 1;
    }
    void InitData(ISubject* subject) override
    {
        AddSubjectRecords(subject);
        m_vecColorLegend.clear();
        for (int i = 0; i < kClasses; ++i)
            m_vecColorLegend.push_back({CString(std::to_string(i).c_str()), 0x0000FF * (i + 1) % 0xFFFFFF});
    }
};

struct LogSubject {
    explicit LogSubject(int samples)
    {
        static const CParameters table = MakeDefaultIETable();
        auto catalog = std::make_shared<ParametersColumnCatalog>(table);
        log = CLogFile::FromResult("bench.csv", LogFileReader::ReadText(GenerateLog(samples), "bench.csv", *catalog),
                                   catalog, {});
        subject = log->GetStreams().begin()->second->GetSubject(1);
    }
    std::unique_ptr<CLogFile> log;
    ISubject* subject = nullptr;
};

// The map window shown, with its legend.
struct Scene : BenchMapWindow {
    Scene() : BenchMapWindow(kWidth, kHeight)
    {
        mainFrame->ShowWindow(SW_SHOW);
        legend = &view->GetLegendViewPtr()->m_wndLegend;
        QApplication::processEvents();
    }

    // A class layer of that name fed with the subject, its setting rendering by cell name.
    CString AddLayer(const std::string& stream, ISubject* subject)
    {
        const CString name = ConstructLayerName("地图窗口", stream.c_str(), "CellName", 0);
        auto layer = std::make_unique<ClassLayer>(view);
        layer->SetLayerPathInMapFolder(name);
        layer->CreateMapLayer();
        layer->InitData(subject);
        view->GetMapMgr().RegisterLayer(name, std::move(layer), MapLayerIE);
        view->GetMapMgr().EnsureLayerSetting(name, MapLayerIE);
        CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        setting->SetRenderType(RENDER_BY_COLOR);
        setting->SetColorRenderName("CellName");
        return name;
    }

    CLegend* legend = nullptr;
};

Scene& TheScene()
{
    static auto* scene = new Scene;  // lives to the end: the host's windows outlive the benchmarks
    return *scene;
}

// The 50 class layers, made once.
const std::vector<CString>& ClassLayers()
{
    static const std::vector<CString> names = [] {
        static LogSubject samples(kSamplesPerLayer);
        std::vector<CString> made;
        for (int i = 0; i < kLayers; ++i)
            made.push_back(TheScene().AddLayer("UE" + std::to_string(i), samples.subject));
        TheScene().legend->RebuildAll();
        return made;
    }();
    return names;
}

void RebuildOneGroup(benchmark::State& state)
{
    const std::vector<CString>& names = ClassLayers();
    std::size_t i = 0;
    for (auto _ : state)
        TheScene().legend->UpdateLayer(names[i++ % names.size()]);
    state.counters["class items"] = static_cast<double>(TheScene().legend->GetCount());
}

void RebuildAllGroups(benchmark::State& state)
{
    ClassLayers();
    for (auto _ : state)
        TheScene().legend->RebuildAll();
}

// ---- the check box of a large layer --------------------------------------------------------

const CString& BigLayer()
{
    static const CString name = [] {
        for (const CString& other : ClassLayers())
            TheScene().view->GetMapMgr().SetLayerVisible(other, FALSE, FALSE);
        static LogSubject samples(kBigLayerPoints);
        const CString made = TheScene().AddLayer("big", samples.subject);
        TheScene().legend->UpdateLayer(made);
        QApplication::processEvents();
        return made;
    }();
    return name;
}

// A user's click on the layer's check box, and the map's paint that follows it.
void ClickCheckBox()
{
    Scene& scene = TheScene();
    CLegend& legend = *scene.legend;
    HTREEITEM root = legend.FindLayerItem(BigLayer());
    legend.EnsureVisible(root);
    CRect row;
    legend.GetItemRect(root, &row, FALSE);
    CPoint box;
    for (int x = row.left; x < row.right; ++x) {
        UINT flags = 0;
        if (legend.HitTest(CPoint(x, row.CenterPoint().y), &flags) == root && (flags & TVHT_ONITEMSTATEICON)) {
            box = CPoint(x + 3, row.CenterPoint().y);
            break;
        }
    }
    QWidget* viewport = static_cast<QTreeWidget*>(legend.GetWidget())->viewport();
    const QPoint local = viewport->mapFrom(legend.GetWidget(), QPoint(box.x, box.y));
    const QPoint global = viewport->mapToGlobal(local);
    afx::testing::SetCursorPosition(std::make_pair(global.x(), global.y()));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, local);
    scene.view->GetMapWnd()->UpdateWindow();
}

bool BigLayerVisible()
{
    return TheScene().view->GetMapMgr().GetMapLayer(BigLayer()).GetVisible() != FALSE;
}

void CheckBoxShows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (BigLayerVisible())
            ClickCheckBox();
        state.ResumeTiming();
        ClickCheckBox();
    }
}

void CheckBoxHides(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!BigLayerVisible())
            ClickCheckBox();
        state.ResumeTiming();
        ClickCheckBox();
    }
}

// One drawing of the map with the large layer shown, at the window's size.
void OneMapDrawing(benchmark::State& state)
{
    BigLayer();
    if (!BigLayerVisible())
        ClickCheckBox();
    CWnd* map = TheScene().view->GetMapWnd();
    CRect client;
    map->GetClientRect(&client);
    QImage image(client.Width(), client.Height(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        TheScene().view->GetMapPtr()->DrawBase(painter, image.size());
    }
}

}  // namespace

BENCHMARK(RebuildOneGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildAllGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(OneMapDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CheckBoxShows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(CheckBoxHides)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    RatioReporter reporter({{"RebuildOneGroup", "RebuildAllGroups"},
                            {"CheckBoxShows", "OneMapDrawing"},
                            {"CheckBoxHides", "OneMapDrawing"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
