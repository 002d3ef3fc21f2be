// A 20,000 x 20,000 raster with its world file: opened as an image layer (decoded through the
// raster codecs and converted; its reduced levels come with the first reduced drawing, which the
// redraws below do before they are timed) against FreeImage's own decode of the
// same file, as JPEG and as BMP; then redrawn in a 1920 x 1080 map window in full view, at one
// image pixel per window pixel and at two scales between, against the redraw of a 1920 x 1080
// raster in full view in the same window.
#include <benchmark/benchmark.h>

#include "FreeImageBaseline.h"
#include "QtBenchmarkMain.h"
#include "RatioReporter.h"

#include "afx/gdi/DibLayout.h"
#include "molib/control/CMap1.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/wrappers/CMoLayers.h"
#include "pictolib/Pictolib.h"
#include "pictolib/PictureLimit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace moLib;

namespace {

constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;
constexpr int kBigSide = 20000;
constexpr double kPixel = 0.00001;  // degrees per pixel: the big raster spans 0.2 degrees

void WaitUntilExposed(QWidget* widget)
{
    while (!widget->windowHandle() || !widget->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A 24-bit picture: smooth gradients under a grid of roads, like a scanned map.
HGLOBAL MakePicture(int width, int height)
{
    const std::optional<afx::DibGeometry> geometry = afx::DibGeometryFor(width, height, 24);
    HGLOBAL dib = afx::AllocateDib(*geometry);
    void* block = GlobalLock(dib);
    for (int y = 0; y < height; ++y) {
        BYTE* row = afx::DibRow(block, *geometry, y);
        for (int x = 0; x < width; ++x, row += 3) {
            const bool road = x % 500 < 6 || y % 500 < 6;
            row[0] = road ? 40 : static_cast<BYTE>(x * 255 / width);
            row[1] = road ? 40 : static_cast<BYTE>(y * 255 / height);
            row[2] = road ? 200 : static_cast<BYTE>((x + y) / 97);
        }
    }
    GlobalUnlock(dib);
    return dib;
}

void WriteWorldFile(const std::string& image, double left, double top)
{
    QFile world(QString::fromStdString(image + "w"));
    world.open(QIODevice::WriteOnly);
    char text[160];
    std::snprintf(text, sizeof text, "%.10f \n0 \n0 \n%.10f \n%.10f \n%.10f \n", kPixel, -kPixel, left + kPixel / 2,
                  top - kPixel / 2);
    world.write(text);
}

// The rasters on disk, written once for all benchmarks.
struct Rasters {
    QTemporaryDir dir;
    std::string bigJpeg = dir.filePath("big plan.jpg").toStdString();
    std::string bigBmp = dir.filePath("big plan.bmp").toStdString();
    std::string screenJpeg = dir.filePath("screen plan.jpg").toStdString();

    Rasters()
    {
        // The big plan takes 1.5 GiB decoded, above the default limit, which a user of such plans raises.
        pictolib::SetDecodedPictureLimit(std::uint64_t{2} << 30);
        HGLOBAL big = MakePicture(kBigSide, kBigSide);
        if (!SaveJPG(bigJpeg.c_str(), big, 85) || !SaveBMP(bigBmp.c_str(), big))
            std::abort();
        GlobalFree(big);
        HGLOBAL screen = MakePicture(kWindowWidth, kWindowHeight);
        if (!SaveJPG(screenJpeg.c_str(), screen, 85))
            std::abort();
        GlobalFree(screen);
        for (const std::string* path : {&bigJpeg, &bigBmp, &screenJpeg})
            WriteWorldFile(*path, 0.0, 1.0);
    }
};

Rasters& TheRasters()
{
    static Rasters rasters;
    return rasters;
}

void DecodeWithFreeImageOnly(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        FreeImageDecode* decoded = DecodeWithFreeImage(path.c_str());
        if (!decoded) {
            state.SkipWithError("FreeImage cannot read the raster");
            break;
        }
        state.PauseTiming();
        ReleaseFreeImageDecode(decoded);
        state.ResumeTiming();
    }
}

void OpenAsImageLayer(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        auto* layer = new CMoImageLayer;
        layer->CreateDispatch("MapObjects2.ImageLayer");
        layer->SetFile(path.c_str());
        if (!layer->GetError().IsEmpty()) {
            state.SkipWithError(layer->GetError().GetString());
            delete layer;
            break;
        }
        state.PauseTiming();
        delete layer;
        state.ResumeTiming();
    }
}

void FreeImageDecodeJpeg(benchmark::State& state)
{
    DecodeWithFreeImageOnly(state, TheRasters().bigJpeg);
}
void OpenJpeg(benchmark::State& state)
{
    OpenAsImageLayer(state, TheRasters().bigJpeg);
}
void FreeImageDecodeBmp(benchmark::State& state)
{
    DecodeWithFreeImageOnly(state, TheRasters().bigBmp);
}
void OpenBmp(benchmark::State& state)
{
    OpenAsImageLayer(state, TheRasters().bigBmp);
}

// A map window holding one raster layer.
struct RasterWindow {
    CMap1 map;
    CMoImageLayer layer;

    explicit RasterWindow(const std::string& path)
    {
        layer.CreateDispatch("MapObjects2.ImageLayer");
        layer.SetFile(path.c_str());
        map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight), nullptr, 3101);
        map.GetLayers().Add(layer.GetDispatch());
        WaitUntilExposed(map.GetWidget());
    }

    // Shows the raster at imagePixelsPerWindowPixel around the point (x, y) of the map.
    void Show(double x, double y, double imagePixelsPerWindowPixel)
    {
        const double halfWidth = kWindowWidth * kPixel * imagePixelsPerWindowPixel / 2;
        const double halfHeight = kWindowHeight * kPixel * imagePixelsPerWindowPixel / 2;
        map.SetExtent(CMoRectangle::Make(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight));
        map.GetWidget()->repaint();
    }
};

// The windows are never destroyed: the application object is gone before static objects would
// be, and a widget must not outlive it.
RasterWindow& BigWindow()
{
    static auto* window = new RasterWindow(TheRasters().bigJpeg);
    return *window;
}

void TimeRedraws(benchmark::State& state, RasterWindow& window)
{
    for (auto _ : state) {
        window.map.Refresh();
        window.map.GetWidget()->repaint();
    }
}

// The 1920 x 1080 raster fills the window: one of its pixels a window pixel.
void ScreenRasterFullView(benchmark::State& state)
{
    static auto* window = new RasterWindow(TheRasters().screenJpeg);
    window->Show(kWindowWidth * kPixel / 2, 1.0 - kWindowHeight * kPixel / 2, 1.0);
    TimeRedraws(state, *window);
}

void BigRasterFullView(benchmark::State& state)
{
    BigWindow().Show(kBigSide * kPixel / 2, 1.0 - kBigSide * kPixel / 2, static_cast<double>(kBigSide) / kWindowHeight);
    TimeRedraws(state, BigWindow());
}

void BigRasterOneToOne(benchmark::State& state)
{
    BigWindow().Show(0.1003, 0.9002, 1.0);
    TimeRedraws(state, BigWindow());
}

// Between: reduced threefold (drawn from the level halved once, at two thirds of its size) and
// by a quarter (drawn from the full image).
void BigRasterThreeFold(benchmark::State& state)
{
    BigWindow().Show(0.1, 0.9, 3.0);
    TimeRedraws(state, BigWindow());
}

void BigRasterQuarter(benchmark::State& state)
{
    BigWindow().Show(0.1, 0.9, 1.0 / 0.75);
    TimeRedraws(state, BigWindow());
}

BENCHMARK(FreeImageDecodeJpeg)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenJpeg)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeImageDecodeBmp)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBmp)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenRasterFullView)->Unit(benchmark::kMillisecond);
BENCHMARK(BigRasterFullView)->Unit(benchmark::kMillisecond);
BENCHMARK(BigRasterOneToOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BigRasterThreeFold)->Unit(benchmark::kMillisecond);
BENCHMARK(BigRasterQuarter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"OpenJpeg", "FreeImageDecodeJpeg"},
                            {"OpenBmp", "FreeImageDecodeBmp"},
                            {"BigRasterFullView", "ScreenRasterFullView"},
                            {"BigRasterOneToOne", "ScreenRasterFullView"},
                            {"BigRasterThreeFold", "ScreenRasterFullView"},
                            {"BigRasterQuarter", "ScreenRasterFullView"}});
    return RunQtBenchmarks(argc, argv, &reporter);
}
