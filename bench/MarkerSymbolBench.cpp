// The symbol painter on its own, not the map's drawing of a point layer (MapDrawBench times
// that road, which batches the points of a layer):
// - preparing a marker (the image point features are stamped with) by kind: done once per
//   symbol and redraw, so it must stay far below a redraw's per-point work;
// - one SymbolPainter::DrawPoint call per point, a million of them: the road of single shapes
//   and of point layers drawn on surfaces that are not raster images (printing, EMF export).
#include <benchmark/benchmark.h>

#include "molib/render/SymbolPainter.h"
#include "molib/symbols/BitmapSymbol.h"
#include "molib/symbols/CMoSymbol.h"

#include "QtBenchmarkMain.h"

#include <QImage>
#include <QPainter>

#include <memory>

using namespace moLib;

namespace {

class PictureSymbol : public BitmapSymbol {
public:
    [[nodiscard]] std::string_view GetProgID() const override { return "Bench.PictureSymbol"; }
};

CMoSymbol Marker(short style, short character, double rotation = 0)
{
    CMoSymbol symbol = CMoSymbol::Make();
    symbol.SetStyle(style);
    symbol.SetCharacterIndex(character);
    symbol.SetSize(8);
    symbol.SetRotation(rotation);
    symbol.SetColor(0x0000FF);
    return symbol;
}

void Prepare(benchmark::State& state, const CMoSymbol& symbol)
{
    for (auto _ : state) {
        const SymbolPainter painter(symbol);
        // The marker image is made when first asked for.
        benchmark::DoNotOptimize(painter.Marker().constBits());
    }
}

void Circle(benchmark::State& state)
{
    Prepare(state, Marker(moCircleMarker, 35));
}
void FontDot(benchmark::State& state)
{
    Prepare(state, Marker(moTrueTypeMarker, 35));
}
void FontStar(benchmark::State& state)
{
    Prepare(state, Marker(moTrueTypeMarker, 42));
}
void FontArrowRotated(benchmark::State& state)
{
    Prepare(state, Marker(moTrueTypeMarker, 49, 30));
}

void Bitmap16(benchmark::State& state)
{
    auto picture = std::make_shared<PictureSymbol>();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    picture->SetImage(image);
    CMoSymbol symbol = Marker(moCircleMarker, 35);
    symbol.SetSize(16);
    symbol.SetCustom(picture.get());
    Prepare(state, symbol);
}

// A million DrawPoint calls of one painter over a full-HD picture, one call per point.
void DrawPointEach(benchmark::State& state, const CMoSymbol& symbol)
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const SymbolPainter marker(symbol);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < 1'000'000; ++i)
            marker.DrawPoint(painter, QPointF(i % 1913 + 3.5, i % 1069 + 5.5));
    }
}

void DrawPointEachDot(benchmark::State& state)
{
    DrawPointEach(state, Marker(moTrueTypeMarker, 35));
}
// Character 32 has no visible pixel: the painter draws nothing, which is the cost of the call.
void DrawPointEachBlank(benchmark::State& state)
{
    DrawPointEach(state, Marker(moTrueTypeMarker, 32));
}

BENCHMARK(DrawPointEachDot)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPointEachBlank)->Unit(benchmark::kMillisecond);
BENCHMARK(Circle)->Unit(benchmark::kMicrosecond);
BENCHMARK(FontDot)->Unit(benchmark::kMicrosecond);
BENCHMARK(FontStar)->Unit(benchmark::kMicrosecond);
BENCHMARK(FontArrowRotated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bitmap16)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
