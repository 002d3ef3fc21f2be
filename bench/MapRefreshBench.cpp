// Redrawing part of the map and drawing image layers, in a 1920 x 1080 window:
// - the whole map (40,000 filled squares under 200,000 points) drawn again, against RefreshLayer
//   of one layer within a rectangle of 1 % of the view (10 % of each side), which should cost
//   about in proportion to that area, over the fixed cost of painting the window from the kept
//   map image (also measured);
// - an 8000 x 6000 raster drawn whole into the window (reduced about fourfold, from a halved
//   copy of its pixels), and zoomed in to 2 % of it.
#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"

#include "molib/control/CMap1.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/symbols/CMoSymbol.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <random>

using namespace moLib;

namespace {

// Until the window is shown on the screen, repaint() draws nothing.
void WaitUntilExposed(QWidget* widget)
{
    while (!widget->windowHandle() || !widget->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSquaresPerSide = 200;
constexpr int kPoints = 200'000;
constexpr double kSide = 1.0;  // the scene spans 0..1 in both axes

// The map window with the square and point layers, made once for all benchmarks.
struct VectorScene {
    QTemporaryDir dir;
    CMap1 map;
    CMoMapLayer squares;
    CMoMapLayer points;

    VectorScene()
    {
        CMoDataConnection connection;
        connection.CreateDispatch("MapObjects2.DataConnection");
        connection.SetDatabase(dir.path().toUtf8().constData());
        connection.Connect();
        const CMoTableDesc idOnly = CMoTableDesc::Make({{"ID", moLong, 9}});
        squares.CreateDispatch("MapObjects2.MapLayer");
        squares.SetGeoDataset(connection.AddGeoDataset("squares", moShapeTypePolygon, idOnly));
        points.CreateDispatch("MapObjects2.MapLayer");
        points.SetGeoDataset(connection.AddGeoDataset("points", moShapeTypePoint, idOnly));

        const double step = kSide / kSquaresPerSide;
        WriteShapes(squares, kSquaresPerSide * kSquaresPerSide, [&](long i) {
            const double x = (i % kSquaresPerSide) * step, y = (i / kSquaresPerSide) * step;
            return CMoShape(CMoPolygon::Make(
                PathData({x, y, x + step * 0.8, y, x + step * 0.8, y + step * 0.8, x, y + step * 0.8, x, y}, {0})));
        });
        std::mt19937 random(11);
        std::uniform_real_distribution<double> at(0, kSide);
        WriteShapes(points, kPoints, [&](long) { return CMoShape(CMoPoint::Make(at(random), at(random))); });
        Paint(squares, moFillSymbol, 0x30A030, 1);
        Paint(points, moPointSymbol, 0x0000FF, 4);

        map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 3101);
        map.GetLayers().Add(squares.GetDispatch());
        map.GetLayers().Add(points.GetDispatch());
        map.SetExtent(CMoRectangle::Make(0, 0, kSide, kSide));
        WaitUntilExposed(map.GetWidget());
        map.GetWidget()->repaint();
    }

    template <typename ShapeOf>
    static void WriteShapes(CMoMapLayer& layer, long count, ShapeOf shapeOf)
    {
        CMoRecordset records = layer.GetRecords();
        records.SetAutoFlush(FALSE);
        for (long i = 0; i < count; ++i) {
            records.AddNew();
            records.GetFields().Item("Shape").SetValue(shapeOf(i));
            records.Update();
        }
        records.StopEditing();
    }

    static void Paint(CMoMapLayer& layer, long type, COLORREF colour, short size)
    {
        CMoSymbol symbol = CMoSymbol::Make();
        symbol.SetSymbolType(type);
        symbol.SetColor(colour);
        symbol.SetSize(size);
        layer.SetSymbol(symbol.GetDispatch());
    }
};

VectorScene& Vectors()
{
    static VectorScene scene;
    return scene;
}

// The whole map drawn again and painted, once per iteration.
void TimeWholeRedraws(benchmark::State& state, CMap1& map)
{
    for (auto _ : state) {
        map.Refresh();
        map.GetWidget()->repaint();
    }
}

void BM_WholeMapRedraw(benchmark::State& state)
{
    TimeWholeRedraws(state, Vectors().map);
}
BENCHMARK(BM_WholeMapRedraw)->Unit(benchmark::kMillisecond);

// The fixed cost inside the others: the window painted from the kept map image, nothing drawn again.
void BM_RepaintOnly(benchmark::State& state)
{
    VectorScene& scene = Vectors();
    for (auto _ : state)
        scene.map.GetWidget()->repaint();
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond);

void BM_RefreshLayerInOnePercent(benchmark::State& state)
{
    VectorScene& scene = Vectors();
    const CMoRectangle view = scene.map.GetExtent();
    const double w = view.GetWidth() * 0.1, h = view.GetHeight() * 0.1;
    const double x = view.GetLeft() + view.GetWidth() * 0.45, y = view.GetBottom() + view.GetHeight() * 0.45;
    const CMoRectangle area = CMoRectangle::Make(x, y, x + w, y + h);
    for (auto _ : state) {
        scene.map.RefreshLayer(1, area);
        scene.map.GetWidget()->repaint();
    }
}
BENCHMARK(BM_RefreshLayerInOnePercent)->Unit(benchmark::kMillisecond);

// The map window with one large raster; the raster is decoded once, before the timing.
struct RasterScene {
    QTemporaryDir dir;
    CMap1 map;
    CMoImageLayer layer;

    RasterScene()
    {
        QImage raster(8000, 6000, QImage::Format_RGB32);
        for (int y = 0; y < raster.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(raster.scanLine(y));
            for (int x = 0; x < raster.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
        }
        const QString path = dir.path() + "/plan.bmp";
        raster.save(path);
        QFile world(path + "w");
        world.open(QIODevice::WriteOnly);
        world.write("0.000125 \n0 \n0 \n-0.000125 \n0.0000625 \n0.7499375 \n");  // 0..1 x 0..0.75
        world.close();
        layer.CreateDispatch("MapObjects2.ImageLayer");
        layer.SetFile(path.toUtf8().constData());
        map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 3102);
        map.GetLayers().Add(layer.GetDispatch());
        WaitUntilExposed(map.GetWidget());
    }

    void Show(const CMoRectangle& extent)
    {
        map.SetExtent(extent);
        map.GetWidget()->repaint();  // the first drawing at a scale makes its reduced copy
    }
};

RasterScene& Raster()
{
    static RasterScene scene;
    return scene;
}

// Argument 0: the whole raster in the window; 1: zoomed in to 2 % of it.
void BM_ImageLayer(benchmark::State& state)
{
    RasterScene& scene = Raster();
    scene.Show(state.range(0) == 0 ? CMoRectangle::Make(0, 0, 1, 0.75) : CMoRectangle::Make(0.4, 0.3, 0.6, 0.45));
    TimeWholeRedraws(state, scene.map);
}
BENCHMARK(BM_ImageLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
