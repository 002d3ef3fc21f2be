// Saving and reloading the stored drawings and the zones, against the map engine writing the
// same shapes through its recordset alone, in a real map window:
// - 10,000 drawings (2,000 each of text boxes, lines, rectangles, five-point polygons and
//   ellipses): the drawings file written and read back, against 10,000 polygons of the same
//   points and one text field written through a recordset;
// - 1,000 zones (ten-point polygons): the zone layer rewritten and the zone file opened again
//   and read, against the same polygons and names written through a recordset;
// - dragging a line with the line tool: layers drawn per mouse move (counter "layer draws/move").
// - moving a text box with the text tool: layers drawn per move (counter "layer draws/move").
//   bench_drawings_zones [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include "BenchMapWindow.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"
#include "afx/core/CWinApp.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/gdi/CDC.h"
#include "afx/tracking/CRectTracker.h"
#include "basekit/db/AdoTypes.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultEvents.h"
#include "basekit/project/DefaultIETable.h"
#include "frame/CMapFrame.h"
#include "layers/CLayerCreator.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/CTrackedControl.h"
#include "mapctl/DrawingsFile.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/PathData.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"
#include "tools/CMoToolDrawLine.h"
#include "tools/CMoToolDrawText.h"
#include "view/CGeopane.h"
#include "zones/CZoneLayer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDrawingsPerKind = 2000;
constexpr int kZones = 1000;

std::vector<double> Ring(double x, double y, int points)
{
    std::vector<double> xy;
    for (int i = 0; i < points; ++i) {
        const double angle = 6.283185307179586 * i / points;
        xy.push_back(x + 0.01 * std::cos(angle));
        xy.push_back(y + 0.01 * std::sin(angle));
    }
    return xy;
}

double X(int i)
{
    return 113.0 + (i % 100) * 0.005;
}
double Y(int i)
{
    return 22.5 + (i / 100) * 0.005;
}

DrawingsFileContent Drawings()
{
    DrawingsFileContent content;
    content.texts.emplace();
    content.lines.emplace();
    content.rects.emplace();
    content.polygons.emplace();
    content.ellipses.emplace();
    for (int i = 0; i < kDrawingsPerKind; ++i) {
        const double x = X(i), y = Y(i);
        content.texts->push_back({x, y + 0.002, x + 0.004, y, "第" + std::to_string(i) + "号\n测试点"});
        moLib::PathData line;
        const double ends[] = {x, y, x + 0.003, y + 0.002};
        line.AddPart(ends);
        content.lines->push_back(moLib::CMoLine::Make(std::move(line)));
        content.rects->push_back(moLib::CMoRectangle::Make(x, y, x + 0.003, y + 0.002));
        content.polygons->push_back(moLib::CMoPolygon::Make(moLib::PathData(Ring(x, y, 5), {0})));
        content.ellipses->push_back(moLib::CMoEllipse::Make(x, y, x + 0.004, y + 0.003));
    }
    return content;
}

// The points of the drawings as the engine would keep them: polygons of the same vertices.
std::vector<std::vector<double>> DrawingPoints()
{
    std::vector<std::vector<double>> shapes;
    for (int i = 0; i < kDrawingsPerKind; ++i) {
        const double x = X(i), y = Y(i);
        shapes.push_back({x, y + 0.002, x + 0.004, y + 0.002, x + 0.004, y, x, y});
        shapes.push_back({x, y, x + 0.003, y + 0.002});
        shapes.push_back({x, y, x + 0.003, y, x + 0.003, y + 0.002, x, y + 0.002});
        shapes.push_back(Ring(x, y, 5));
        shapes.push_back({x, y, x + 0.004, y, x + 0.004, y + 0.003, x, y + 0.003});
    }
    return shapes;
}

std::map<CString, moLib::CMoShape> Zones()
{
    std::map<CString, moLib::CMoShape> zones;
    for (int i = 0; i < kZones; ++i)
        zones[CString("区域" + std::to_string(i))] =
            moLib::CMoShape(moLib::CMoPolygon::Make(moLib::PathData(Ring(X(i), Y(i), 10), {0})));
    return zones;
}

BenchMapWindow& TheScene()
{
    // Lives to the end: the host's windows outlive the benchmarks.
    static auto* scene = [] {
        auto* made = new BenchMapWindow(1280, 800);
        made->view->CreateZoneLayer();
        return made;
    }();
    return *scene;
}

// shapes written as polygons with a text field through the recordset of a new set.
void WriteThroughRecordset(const std::vector<std::vector<double>>& shapes, const char* title)
{
    CLayerTableDesc desc;
    desc.SetLayerPath(CMapMgr::GetMapFolder() + title + ".shp");
    desc.SetSymbolType(23);
    CTableDescItem item;
    item.m_nIndex = 0;
    item.m_strName = "ZoneName";
    item.m_nType = adChar;
    item.m_nDefinedSize = 256;
    desc.AddItem(item);
    CLayerCreator creator;
    moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    moLib::CMoField name = fields.Item("ZoneName"), shape = fields.Item("Shape");
    records.SetAutoFlush(FALSE);
    int i = 0;
    for (const std::vector<double>& xy : shapes) {
        records.AddNew();
        name.SetValue(CString("区域" + std::to_string(i++)));
        shape.SetValue(moLib::CMoShape(moLib::CMoPolygon::Make(moLib::PathData(xy, {0}))));
        records.Update();
    }
    records.SetAutoFlush(TRUE);
    records.StopEditing();
    layer.ReleaseFiles();
}

void DrawingsSaveAndLoad(benchmark::State& state)
{
    TheScene();
    const DrawingsFileContent content = Drawings();
    // A file of the benchmark's own, not the user's drawings.
    const CString path =
        CString::FromQString(TheScene().projectDir.filePath(QStringLiteral("Analysis/SimpleToolDraw.xml")));
    for (auto _ : state) {
        WriteDrawingsFile(path, content);
        benchmark::DoNotOptimize(ReadDrawingsFile(path));
    }
}

void DrawingsThroughRecordset(benchmark::State& state)
{
    TheScene();
    const std::vector<std::vector<double>> shapes = DrawingPoints();
    for (auto _ : state)
        WriteThroughRecordset(shapes, "drawings_engine");
}

void ZonesSaveAndLoad(benchmark::State& state)
{
    BenchMapWindow& scene = TheScene();
    const std::map<CString, moLib::CMoShape> zones = Zones();
    CZoneLayer* layer = scene.view->GetZoneLayer();
    const CString path = CMapMgr::GetMapFolder() + "ZoneLayer.shp";
    for (auto _ : state) {
        layer->WriteZones(zones, true);
        CZoneLayer reopened(scene.view);
        reopened.SetLayerPath(path);
        // The zone layer holds the title on the map: the file is read as a second layer of it.
        scene.view->GetMapMgr().RemoveMapLayer("ZoneLayer");
        reopened.OpenMapLayer(path);
        benchmark::DoNotOptimize(reopened.ReadZones());
        scene.view->GetMapMgr().RemoveMapLayer("ZoneLayer");
        layer->OpenMapLayer(path);
    }
}

void ZonesThroughRecordset(benchmark::State& state)
{
    TheScene();
    std::vector<std::vector<double>> shapes;
    for (int i = 0; i < kZones; ++i)
        shapes.push_back(Ring(X(i), Y(i), 10));
    for (auto _ : state)
        WriteThroughRecordset(shapes, "zones_engine");
}

// Counts the layers drawn and draws the drawings on the overlay, as the view does.
class DrawCounter : public moLib::IMapEvents {
public:
    explicit DrawCounter(moLib::CMap1Ex& map) : m_map(map) {}
    void OnBeforeLayerDraw(short, CDC*) override { ++layerDraws; }
    void OnAfterTrackingLayerDraw(CDC* dc) override
    {
        ++overlayDraws;
        m_map.AfterTrackingLayerDraw(dc ? dc->GetSafeHdc() : nullptr);
    }
    long layerDraws = 0;
    long overlayDraws = 0;

private:
    moLib::CMap1Ex& m_map;
};

// A shown map control of its own over the zone layer's 1,000 zones, its drawings counted.
struct ZoneMap {
    ZoneMap()
    {
        BenchMapWindow& scene = TheScene();
        scene.view->GetZoneLayer()->WriteZones(Zones(), true);
        map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 1280, 800), nullptr, 3101);
        map.SetEventSink(&counter);
        map.GetLayers().Add(scene.view->GetZoneLayer()->GetMapLayer().GetDispatch());
        map.SetExtent(scene.view->GetZoneLayer()->GetMapLayer().GetExtent());
        map.GetWidget()->show();
        QApplication::processEvents();
        map.GetWidget()->repaint();
    }
    ~ZoneMap()
    {
        map.ClearDraw();
        map.GetLayers().Remove(0);
    }
    moLib::CMap1Ex map;
    DrawCounter counter{map};
};

// Layers drawn while the line tool follows the mouse over the zones (each move repaints the
// overlay).
void RubberBandLine(benchmark::State& state)
{
    ZoneMap zones;
    moLib::CMap1Ex& map = zones.map;
    map.GetToolManager()->SelectTool(static_cast<CMoToolDrawLine*>(nullptr), TRUE);
    long moves = 0;
    const long drawsBefore = zones.counter.layerDraws;
    const long overlaysBefore = zones.counter.overlayDraws;
    map.MouseDown(1, 0, 100, 100);
    for (auto _ : state) {
        map.MouseMove(1, 0, 100 + moves % 300, 100 + moves % 200);
        map.GetWidget()->repaint();
        ++moves;
    }
    map.MouseUp(1, 0, 150, 150);
    state.counters["layer draws/move"] =
        static_cast<double>(zones.counter.layerDraws - drawsBefore) / static_cast<double>(moves);
    state.counters["overlay draws/move"] =
        static_cast<double>(zones.counter.overlayDraws - overlaysBefore) / static_cast<double>(moves);
}

// Layers drawn while a text box is dragged to and fro over the same map (the release point of
// each drag answered by the tracker's hook).
void MoveTextBox(benchmark::State& state)
{
    ZoneMap zones;
    moLib::CMap1Ex& map = zones.map;
    map.GetToolManager()->SelectTool(static_cast<CMoToolDrawText*>(nullptr), TRUE);
    map.NewTextBox(200, 200);
    map.GetTextBoxes().back()->SetText("测试点");
    map.GetWidget()->repaint();
    long moves = 0;
    const long drawsBefore = zones.counter.layerDraws;
    for (auto _ : state) {
        const int step = moves % 2 == 0 ? 15 : -15;
        afx::testing::SetRectTrackHook(
            [step](CPoint start) { return std::optional<CPoint>(CPoint(start.x + step, start.y)); });
        const CRect box = map.GetTextBoxes().back()->GetRect();
        const POINT inside{box.left + 2, box.top + 2};
        map.TextBoxMouseDown(&inside);
        map.RefreshTrackingLayer();
        map.GetWidget()->repaint();
        ++moves;
    }
    afx::testing::SetRectTrackHook(nullptr);
    state.counters["layer draws/move"] =
        static_cast<double>(zones.counter.layerDraws - drawsBefore) / static_cast<double>(moves);
}

BENCHMARK(DrawingsSaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DrawingsThroughRecordset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ZonesSaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ZonesThroughRecordset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RubberBandLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveTextBox)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter(
        {{"DrawingsSaveAndLoad", "DrawingsThroughRecordset"}, {"ZonesSaveAndLoad", "ZonesThroughRecordset"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
