// Map drawing:
// - a full redraw of 1,000,000 point features with 4-pixel markers into 1920 x 1080, with one
//   symbol and through a 5-class class-breaks renderer, against a baseline loop that only
//   transforms each coordinate and writes one pixel (the ratios are printed at the end);
// - the same points at a 5 % extent, which should cost in proportion to what is visible;
// - 30,000 cell sectors (filled wedges with outlines) under 200,000 points, at full and 5 % extent;
// - a mouse move with a rubber rectangle over that map, which must draw no layer again (the
//   layer draws during the moves are reported as a counter);
// - that map exported as an EMF picture (the file's size reported as a counter).
#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "molib/control/CMap1.h"
#include "molib/control/ExportType.h"
#include "molib/control/IMapEvents.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/symbols/CMoSymbol.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace moLib;

namespace {

constexpr int kPoints = 1'000'000;
constexpr int kSectors = 30'000;
constexpr int kSectorScenePoints = 200'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// A drive-test area of about 0.5 x 0.3 degrees.
constexpr double kLeft = 113.0, kBottom = 22.5, kRight = 113.5, kTop = 22.8;
// 5 % of the area: each side scaled by sqrt(0.05).
constexpr double kSmall = 0.2236;

// An empty layer with one long ID field, written in one batch by Fill.
CMoMapLayer MakeLayer(const QTemporaryDir& dir, const char* name, long shapeType)
{
    CMoTableDesc desc;
    desc.CreateDispatch("MapObjects2.TableDesc");
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "ID");
    desc.SetFieldType(0, moLong);
    desc.SetFieldPrecision(0, 9);
    CMoDataConnection connection;
    connection.CreateDispatch("MapObjects2.DataConnection");
    connection.SetDatabase(dir.path().toUtf8().constData());
    connection.Connect();
    CMoMapLayer layer;
    layer.CreateDispatch("MapObjects2.MapLayer");
    layer.SetGeoDataset(connection.AddGeoDataset(name, shapeType, desc));
    return layer;
}

// count records, record i with ID i and the shape shapeOf(i) (a geometry wrapper).
template <typename ShapeOf>
void Fill(CMoMapLayer& layer, long count, ShapeOf shapeOf)
{
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    CMoFields fields = records.GetFields();
    for (long i = 0; i < count; ++i) {
        records.AddNew();
        fields.Item("ID").SetValue(i);
        const auto shape = shapeOf(i);
        fields.Item("Shape").SetValue(shape.GetDispatch());
        records.Update();
    }
    records.SetAutoFlush(TRUE);
    records.StopEditing();
}

CMoSymbol Symbol(long type, COLORREF colour, short size, BOOL outline)
{
    CMoSymbol symbol = CMoSymbol::Make();
    symbol.SetSymbolType(type);
    symbol.SetColor(colour);
    symbol.SetSize(size);
    symbol.SetOutline(outline);
    return symbol;
}

// Uniformly scattered points.
CMoMapLayer MakePoints(const QTemporaryDir& dir, const char* name, long count, std::vector<double>* xs = nullptr,
                       std::vector<double>* ys = nullptr)
{
    CMoMapLayer layer = MakeLayer(dir, name, moShapeTypePoint);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> rx(kLeft, kRight), ry(kBottom, kTop);
    CMoPoint point = CMoPoint::Make(0, 0);
    Fill(layer, count, [&](long) {
        point.SetX(rx(random));
        point.SetY(ry(random));
        if (xs) {
            xs->push_back(point.GetX());
            ys->push_back(point.GetY());
        }
        return point;
    });
    layer.SetSymbol(Symbol(moPointSymbol, 0x0000FF, 4, FALSE).GetDispatch());
    return layer;
}

// Three 60-degree wedges of 300 m per site, sites on a jittered grid over the area.
CMoMapLayer MakeSectors(const QTemporaryDir& dir)
{
    CMoMapLayer layer = MakeLayer(dir, "sectors", moShapeTypePolygon);
    const int sites = kSectors / 3;
    const int columns = static_cast<int>(std::sqrt(sites * (kRight - kLeft) / (kTop - kBottom)));
    const double step = (kRight - kLeft) / columns;
    const double radius = 0.0027;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> jitter(-step / 4, step / 4), turn(0, 120);
    double siteX = 0, siteY = 0, azimuth = 0;
    Fill(layer, kSectors, [&](long i) {
        if (i % 3 == 0) {
            const long site = i / 3;
            siteX = kLeft + (site % columns + 0.5) * step + jitter(random);
            siteY = kBottom + (site / columns + 0.5) * step + jitter(random);
            azimuth = turn(random);
        }
        const double centre = (azimuth + 120 * (i % 3)) * std::numbers::pi / 180;
        std::vector<double> xy{siteX, siteY};
        for (int k = 0; k <= 10; ++k) {
            const double a = centre - std::numbers::pi / 6 + k * std::numbers::pi / 30;
            xy.push_back(siteX + radius * std::sin(a));
            xy.push_back(siteY + radius * std::cos(a));
        }
        xy.push_back(siteX);
        xy.push_back(siteY);
        return CMoPolygon::Make(PathData(std::move(xy), {0}));
    });
    CMoSymbol fill = Symbol(moFillSymbol, 0x00C0FF, 1, TRUE);
    fill.SetOutlineColor(0x404040);
    layer.SetSymbol(fill.GetDispatch());
    return layer;
}

struct PointScene {
    QTemporaryDir dir;
    std::vector<double> x, y;
    CMoMapLayer layer = MakePoints(dir, "points", kPoints, &x, &y);
};

PointScene& ThePoints()
{
    static auto* scene = new PointScene;
    return *scene;
}

struct SectorScene {
    QTemporaryDir dir;
    CMoMapLayer sectors = MakeSectors(dir);
    CMoMapLayer points = MakePoints(dir, "samples", kSectorScenePoints);
};

SectorScene& TheSectors()
{
    static auto* scene = new SectorScene;
    return *scene;
}

void Baseline(benchmark::State& state)
{
    const PointScene& scene = ThePoints();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const MapTransform transform({kLeft, kBottom, kRight, kTop}, kWidth, kHeight);
    for (auto _ : state) {
        auto* bits = reinterpret_cast<QRgb*>(image.bits());
        for (std::size_t i = 0; i < scene.x.size(); ++i) {
            const int px = static_cast<int>(transform.ToPixelX(scene.x[i]));
            const int py = static_cast<int>(transform.ToPixelY(scene.y[i]));
            if (px >= 0 && px < kWidth && py >= 0 && py < kHeight)
                bits[py * kWidth + px] = 0xFFFF0000;
        }
        benchmark::DoNotOptimize(bits);
    }
}

// Five classes of the ID field, each its own colour.
CMoClassBreaksRenderer FiveClasses()
{
    CMoClassBreaksRenderer renderer;
    renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer");
    renderer.SetField("ID");
    renderer.SetBreakCount(4);
    for (long i = 0; i < 4; ++i)
        renderer.SetBreak(i, (i + 1) * kPoints / 5.0);
    for (long i = 0; i < 5; ++i) {
        CMoSymbol symbol = renderer.GetSymbol(i);
        symbol.SetColor(0x3F << (i * 4) & 0xFFFFFF);
        symbol.SetSize(4);
        symbol.SetOutline(FALSE);
    }
    return renderer;
}

// The layers drawn into a 1920 x 1080 image at fraction of the area's sides, about its centre.
void Redraw(benchmark::State& state, const std::vector<CMoMapLayer>& layers, double fraction)
{
    CMap1 map;
    for (const CMoMapLayer& layer : layers)
        map.GetLayers().Add(layer.GetDispatch());
    const double cx = (kLeft + kRight) / 2, cy = (kBottom + kTop) / 2;
    const double hw = (kRight - kLeft) * fraction / 2, hh = (kTop - kBottom) * fraction / 2;
    map.SetExtent(CMoRectangle::Make(cx - hw, cy - hh, cx + hw, cy + hh));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // The first drawing builds the layers' R-trees: not part of a redraw.
    {
        QPainter painter(&image);
        map.DrawBase(painter, image.size());
    }
    for (auto _ : state) {
        QPainter painter(&image);
        map.DrawBase(painter, image.size());
    }
}

void PointsRedraw(benchmark::State& state, double fraction, bool classBreaks)
{
    PointScene& scene = ThePoints();
    const CMoClassBreaksRenderer renderer = classBreaks ? FiveClasses() : CMoClassBreaksRenderer();
    scene.layer.SetRenderer(renderer.GetDispatch());
    Redraw(state, {scene.layer}, fraction);
}

void FullExtent(benchmark::State& state)
{
    PointsRedraw(state, 1.0, false);
}
void SmallExtent(benchmark::State& state)
{
    PointsRedraw(state, kSmall, false);
}
void ClassBreaksFullExtent(benchmark::State& state)
{
    PointsRedraw(state, 1.0, true);
}
void ClassBreaksSmallExtent(benchmark::State& state)
{
    PointsRedraw(state, kSmall, true);
}

// Layer index 0 is the top: the points over the sectors.
void SectorsFullExtent(benchmark::State& state)
{
    Redraw(state, {TheSectors().points, TheSectors().sectors}, 1.0);
}
void SectorsSmallExtent(benchmark::State& state)
{
    Redraw(state, {TheSectors().points, TheSectors().sectors}, kSmall);
}

// Starts a rubber rectangle on mouse-down, as the zoom and selection tools do, and counts the
// layers drawn.
class RubberBandOwner : public IMapEvents {
public:
    explicit RubberBandOwner(CMap1& map) : m_map(map) {}
    void OnMouseDown(short, short, long, long) override { (void)m_map.TrackRectangle(); }
    void OnBeforeLayerDraw(short, CDC*) override { ++layerDraws; }
    long layerDraws = 0;

private:
    CMap1& m_map;
};

void SendMouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// One mouse move while the rectangle is dragged, and the repaint it asks for.
void RubberBandMove(benchmark::State& state)
{
    SectorScene& scene = TheSectors();
    CMap1 map;
    RubberBandOwner owner(map);
    map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 3101);
    map.SetEventSink(&owner);
    map.GetLayers().Add(scene.sectors.GetDispatch());
    map.GetLayers().Add(scene.points.GetDispatch());
    map.SetExtent(CMoRectangle::Make(kLeft, kBottom, kRight, kTop));
    QWidget* widget = map.GetWidget();
    // Until the window is exposed a repaint paints nothing.
    for (int i = 0; i < 1000 && !(widget->windowHandle() && widget->windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    widget->repaint();
    const long before = owner.layerDraws;
    // The moves run inside the tracking loop that the mouse-down starts.
    QTimer::singleShot(0, [&] {
        int step = 0;
        for (auto _ : state) {
            ++step;
            SendMouse(widget, QEvent::MouseMove, QPointF(300 + step % 800, 200 + step % 500), Qt::LeftButton);
            widget->repaint();
        }
        SendMouse(widget, QEvent::MouseButtonRelease, QPointF(900, 600), Qt::NoButton);
    });
    SendMouse(widget, QEvent::MouseButtonPress, QPointF(300, 200), Qt::LeftButton);
    state.counters["layer draws"] = static_cast<double>(owner.layerDraws - before);
}

// The sector map exported as an EMF picture of the window; the file's size as a counter.
void SectorsEmfExport(benchmark::State& state)
{
    SectorScene& scene = TheSectors();
    CMap1 map;
    map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 3101);
    map.GetLayers().Add(scene.sectors.GetDispatch());
    map.GetLayers().Add(scene.points.GetDispatch());
    map.SetExtent(CMoRectangle::Make(kLeft, kBottom, kRight, kTop));
    const QTemporaryDir out;
    const std::string path = out.filePath("map.emf").toStdString();
    for (auto _ : state)
        map.ExportMap(moExportEMF, path.c_str(), 1.0);
    state.counters["file MB"] = static_cast<double>(QFileInfo(QString::fromStdString(path)).size()) / 1e6;
}

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(FullExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassBreaksFullExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassBreaksSmallExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(SectorsFullExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(SectorsSmallExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(RubberBandMove)->Unit(benchmark::kMillisecond);
BENCHMARK(SectorsEmfExport)->Unit(benchmark::kMillisecond);

}  // namespace

// Each redraw as a multiple of the baseline loop and each 5 % extent as a share of its full extent.
int main(int argc, char** argv)
{
    RatioReporter reporter({{"FullExtent", "Baseline"},
                            {"ClassBreaksFullExtent", "Baseline"},
                            {"SmallExtent", "FullExtent"},
                            {"ClassBreaksSmallExtent", "ClassBreaksFullExtent"},
                            {"SectorsSmallExtent", "SectorsFullExtent"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
