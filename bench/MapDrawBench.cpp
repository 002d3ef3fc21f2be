// Map drawing: a full redraw of 1,000,000 point features with 4-pixel markers into 1920 x 1080,
// against a baseline loop that only transforms each coordinate and writes one pixel; and the
// same layer at a 5 % extent, which should cost in proportion to what is visible.
#include <benchmark/benchmark.h>

#include "molib/control/CMap1.h"
#include "molib/data/CMoDataConnection.h"
#include "molib/data/CMoFields.h"
#include "molib/data/CMoTableDesc.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/symbols/CMoSymbol.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <random>
#include <vector>

using namespace moLib;

namespace {

constexpr int kPoints = 1'000'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// A drive-test area of about 0.5 x 0.3 degrees.
constexpr double kLeft = 113.0, kBottom = 22.5, kRight = 113.5, kTop = 22.8;

struct Scene {
    QTemporaryDir dir;
    std::vector<double> x, y;
    CMoMapLayer layer;
    CMoSymbol symbol = CMoSymbol::Make();
};

Scene& TheScene()
{
    static Scene* scene = [] {
        auto* s = new Scene;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> rx(kLeft, kRight), ry(kBottom, kTop);
        CMoTableDesc desc;
        desc.CreateDispatch("MapObjects2.TableDesc");
        desc.SetFieldCount(1);
        desc.SetFieldName(0, "ID");
        desc.SetFieldType(0, moLong);
        desc.SetFieldPrecision(0, 9);
        CMoDataConnection connection;
        connection.CreateDispatch("MapObjects2.DataConnection");
        connection.SetDatabase(s->dir.path().toUtf8().constData());
        connection.Connect();
        s->layer.CreateDispatch("MapObjects2.MapLayer");
        s->layer.SetGeoDataset(connection.AddGeoDataset("points", moShapeTypePoint, desc));
        CMoRecordset records = s->layer.GetRecords();
        records.SetAutoFlush(FALSE);
        CMoFields fields = records.GetFields();
        CMoPoint point = CMoPoint::Make(0, 0);
        for (long i = 0; i < kPoints; ++i) {
            s->x.push_back(rx(random));
            s->y.push_back(ry(random));
            records.AddNew();
            fields.Item("ID").SetValue(i);
            point.SetX(s->x.back());
            point.SetY(s->y.back());
            fields.Item("Shape").SetValue(point.GetDispatch());
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        records.StopEditing();
        s->symbol.SetColor(0x0000FF);
        s->symbol.SetSize(4);
        s->symbol.SetOutline(FALSE);
        s->layer.SetSymbol(s->symbol.GetDispatch());
        return s;
    }();
    return *scene;
}

void Baseline(benchmark::State& state)
{
    const Scene& scene = TheScene();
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

// Five classes of the ID field, each its own colour; null for the layer's single symbol.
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

void Redraw(benchmark::State& state, double fraction, bool classBreaks = false)
{
    Scene& scene = TheScene();
    const CMoClassBreaksRenderer renderer = classBreaks ? FiveClasses() : CMoClassBreaksRenderer();
    scene.layer.SetRenderer(renderer.GetDispatch());
    CMap1 map;
    map.GetLayers().Add(scene.layer.GetDispatch());
    const double cx = (kLeft + kRight) / 2, cy = (kBottom + kTop) / 2;
    const double hw = (kRight - kLeft) * fraction / 2, hh = (kTop - kBottom) * fraction / 2;
    map.SetExtent(CMoRectangle::Make(cx - hw, cy - hh, cx + hw, cy + hh));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // The first drawing builds the layer's R-tree: not part of a redraw.
    {
        QPainter painter(&image);
        map.DrawBase(painter, image.size());
    }
    for (auto _ : state) {
        QPainter painter(&image);
        map.DrawBase(painter, image.size());
    }
}

void FullExtent(benchmark::State& state) { Redraw(state, 1.0); }
// 5 % of the area: each side scaled by sqrt(0.05).
void SmallExtent(benchmark::State& state) { Redraw(state, 0.2236); }
void ClassBreaksFullExtent(benchmark::State& state) { Redraw(state, 1.0, true); }

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(FullExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallExtent)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassBreaksFullExtent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
