#include "molib/render/BandedDrawing.h"

#include "molib/core/DrawingThreads.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <span>
#include <vector>

namespace moLib {
namespace {

constexpr int kRowsPerBand = 32;
constexpr int kMostBands = 64;
// How far past its vertices a shape's antialiased fill and hairline outline may paint, with room
// to spare: a band's scratch image reaches this far past every shape it draws, so that its edges
// never cut one (a cut outline is stepped from the cut, which can move its pixels by a shade).
constexpr double kReach = 3;

// The image under painter when painting a copy of some of its rows gives the same pixels as
// painting on it: a 32-bit image, no transform, no clip, full opacity, source-over.
QImage* SplittableImage(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || !device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->depth() != 32 || !painter.deviceTransform().isIdentity() || painter.hasClipping() ||
        painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    return image;
}

// What a band's painter takes over from the painter of the whole image.
struct PainterState {
    explicit PainterState(const QPainter& painter)
        : hints(painter.renderHints()), background(painter.background()), backgroundMode(painter.backgroundMode()),
          brushOrigin(painter.brushOrigin())
    {}

    QPainter::RenderHints hints;
    QBrush background;
    Qt::BGMode backgroundMode;
    QPointF brushOrigin;
};

// The pixels of an image, shared by the bands (each writes only its own rows).
struct Pixels {
    uchar* bits;
    qsizetype bytesPerLine;
    int width;
    int height;
    QImage::Format format;
};

// Rows [top, bottom) of pixels drawn with every shape that reaches them, on a scratch image that
// holds those rows and reaches past every such shape that is not cuttable.
void DrawBand(const Pixels& pixels, const PainterState& state, int top, int bottom, std::span<const ShapeRows> rows,
              const BandDrawMaker& makeDraw)
{
    std::vector<std::size_t> shapes;
    double first = top;
    double last = bottom;
    for (std::size_t shape = 0; shape < rows.size(); ++shape) {
        const ShapeRows reach{rows[shape].top - kReach, rows[shape].bottom + kReach};
        // Also false for NaN and for shapes without a vertex.
        if (!(reach.top < bottom && reach.bottom >= top))
            continue;
        shapes.push_back(shape);
        // A cuttable shape needs only the band's rows: the scratch image does not reach past it,
        // so its pixels beyond them are not painted again in every band it crosses.
        if (rows[shape].cuttable)
            continue;
        first = std::min(first, std::floor(reach.top));
        last = std::max(last, std::ceil(reach.bottom) + 1);
    }
    if (shapes.empty())
        return;
    // At the image's edges the scratch image stops where the image does: there both cut the same.
    const int scratchTop = first <= 0 ? 0 : static_cast<int>(first);
    const int scratchBottom = last >= pixels.height ? pixels.height : static_cast<int>(last);
    QImage scratch(pixels.width, scratchBottom - scratchTop, pixels.format);
    if (scratch.isNull())
        throw std::bad_alloc();
    const auto rowBytes = static_cast<std::size_t>(std::min(pixels.bytesPerLine, scratch.bytesPerLine()));
    // Only the band's own rows need the image's pixels: the others are drawn on and thrown away.
    for (int y = top; y < bottom; ++y)
        std::memcpy(scratch.scanLine(y - scratchTop), pixels.bits + y * pixels.bytesPerLine, rowBytes);
    {
        const BandShapeDraw draw = makeDraw();
        QPainter band(&scratch);
        band.setRenderHints(state.hints);
        band.setBackground(state.background);
        band.setBackgroundMode(state.backgroundMode);
        band.setBrushOrigin(state.brushOrigin - QPointF(0, scratchTop));
        for (const std::size_t shape : shapes)
            draw(band, shape, scratchTop);
    }
    for (int y = top; y < bottom; ++y)
        std::memcpy(pixels.bits + y * pixels.bytesPerLine, scratch.constScanLine(y - scratchTop), rowBytes);
}

}  // namespace

int BandsFor(QPainter& painter, std::size_t count, std::size_t fewest)
{
    const QImage* image = SplittableImage(painter);
    return image ? BandsForImage(image->size(), count, fewest) : 1;
}

int BandsForImage(const QSize& size, std::size_t count, std::size_t fewest)
{
    const int threads = DrawingThreadCount();
    if (count < fewest || threads < 2)
        return 1;
    // More bands than threads: shapes crowd in some bands, and free threads take the next band.
    return std::clamp(std::min(threads * 2, size.height() / kRowsPerBand), 1, kMostBands);
}

void DrawInBands(QPainter& painter, std::size_t count, int bands, const ShapeRowsOf& rowsOf, const BandShapeDraw& draw)
{
    DrawInBands(painter, count, bands, rowsOf, [&draw] { return draw; });
}

void DrawInBands(QPainter& painter, std::size_t count, int bands, const ShapeRowsOf& rowsOf,
                 const BandDrawMaker& makeDraw)
{
    QImage* image = bands > 1 ? SplittableImage(painter) : nullptr;
    if (!image) {
        const BandShapeDraw draw = makeDraw();
        for (std::size_t shape = 0; shape < count; ++shape)
            draw(painter, shape, 0);
        return;
    }
    std::vector<ShapeRows> rows(count);
    for (std::size_t shape = 0; shape < count; ++shape)
        rows[shape] = rowsOf(shape);
    const Pixels pixels{image->bits(), image->bytesPerLine(), image->width(), image->height(), image->format()};
    const PainterState state(painter);
    RunDrawingParts(bands, [&](int band) {
        const auto rowOf = [&](int b) { return static_cast<int>(static_cast<long long>(pixels.height) * b / bands); };
        DrawBand(pixels, state, rowOf(band), rowOf(band + 1), rows, makeDraw);
    });
}

}  // namespace moLib
