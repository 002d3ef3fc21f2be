// Cost of preparing a marker (the image point features are stamped with) by kind: drawn
// once per symbol and redraw, so it must stay far below a redraw's per-point work.
#include <benchmark/benchmark.h>

#include "molib/render/SymbolPainter.h"
#include "molib/symbols/BitmapSymbol.h"
#include "molib/symbols/CMoSymbol.h"

#include <QGuiApplication>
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

void Circle(benchmark::State& state) { Prepare(state, Marker(moCircleMarker, 35)); }
void FontDot(benchmark::State& state) { Prepare(state, Marker(moTrueTypeMarker, 35)); }
void FontStar(benchmark::State& state) { Prepare(state, Marker(moTrueTypeMarker, 42)); }
void FontArrowRotated(benchmark::State& state) { Prepare(state, Marker(moTrueTypeMarker, 49, 30)); }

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

// A million stamps of one marker over a full-HD picture, as a redraw of a large log does.
void Stamp(benchmark::State& state, const CMoSymbol& symbol)
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const SymbolPainter marker(symbol);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int i = 0; i < 1'000'000; ++i)
            marker.DrawPoint(painter, QPointF(i % 1913 + 3.5, i % 1069 + 5.5));
    }
}

void StampDot(benchmark::State& state) { Stamp(state, Marker(moTrueTypeMarker, 35)); }
void StampBlank(benchmark::State& state) { Stamp(state, Marker(moTrueTypeMarker, 32)); }

BENCHMARK(StampDot)->Unit(benchmark::kMillisecond);
BENCHMARK(StampBlank)->Unit(benchmark::kMillisecond);
BENCHMARK(Circle)->Unit(benchmark::kMicrosecond);
BENCHMARK(FontDot)->Unit(benchmark::kMicrosecond);
BENCHMARK(FontStar)->Unit(benchmark::kMicrosecond);
BENCHMARK(FontArrowRotated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Bitmap16)->Unit(benchmark::kMicrosecond);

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
