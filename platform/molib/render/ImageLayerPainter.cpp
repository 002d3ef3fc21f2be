#include "molib/render/ImageLayerPainter.h"

#include "molib/core/DrawingThreads.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/raster/RasterPyramid.h"
#include "molib/geometry/MapTransform.h"
#include "molib/render/RasterSurface.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace moLib {
namespace {

// Image position (0, 0 at the outer upper-left corner, one unit per pixel) -> window pixel.
QTransform ImageToWindow(const WorldFile& world, const MapTransform& transform)
{
    const double perUnit = 1.0 / transform.UnitsPerPixel();
    // Window y grows downwards while map y grows upwards.
    return QTransform(world.columnX * perUnit, -world.columnY * perUnit, world.rowX * perUnit, -world.rowY * perUnit,
                      transform.ToPixelX(world.MapX(0, 0)), transform.ToPixelY(world.MapY(0, 0)));
}

// The whole level pixels of the part as an image of its own over the level's memory (no copy).
// Drawn from there the painter's source coordinates stay small: its fixed-point filtering serves
// only coordinates below 10,000, and a large level's far parts would take its much slower
// floating-point road. The filter stays within the part as it stays within a source rectangle.
QImage LevelPart(const QImage& level, const QRect& part)
{
    return QImage(level.constBits() + static_cast<qsizetype>(part.y()) * level.bytesPerLine() +
                      static_cast<qsizetype>(part.x()) * static_cast<qsizetype>(sizeof(QRgb)),
                  part.width(), part.height(), level.bytesPerLine(), level.format());
}

// Draws the source part of the level with the transform (level pixels -> the painter's own
// coordinates). On an image the painter draws straight into, the rows are drawn in bands at once,
// each band by a painter of its own on the same pixels: every window pixel is filtered alike
// whichever band draws it. Elsewhere (printers, picture files, clipped or scaled painters) the
// painter draws it.
void DrawLevel(QPainter& painter, const QTransform& levelToPainter, const QImage& level, const QRectF& wanted)
{
    const QRect whole = wanted.toAlignedRect();
    const QImage part = LevelPart(level, whole);
    const QRectF source = wanted.translated(-whole.topLeft());
    const QTransform partToPainter = QTransform::fromTranslate(whole.x(), whole.y()) * levelToPainter;
    const std::optional<RasterSurface> surface = RasterSurface::Of(painter);
    const int parts =
        surface ? DrawingPartsFor(static_cast<std::size_t>(surface->width) * static_cast<std::size_t>(surface->height))
                : 1;
    if (parts <= 1) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(partToPainter, true);
        painter.drawImage(source.topLeft(), part, source);
        painter.restore();
        return;
    }
    const QTransform partToDevice = partToPainter * QTransform::fromTranslate(surface->dx, surface->dy);
    const qsizetype bytesPerLine = surface->stride * static_cast<qsizetype>(sizeof(QRgb));
    ForDrawingRanges(static_cast<std::size_t>(surface->height), parts, [&](std::size_t begin, std::size_t end, int) {
        QImage band(reinterpret_cast<uchar*>(surface->bits + static_cast<long>(begin) * surface->stride),
                    surface->width, static_cast<int>(end - begin), bytesPerLine, QImage::Format_ARGB32_Premultiplied);
        QPainter bandPainter(&band);
        bandPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        bandPainter.setTransform(partToDevice * QTransform::fromTranslate(0, -static_cast<double>(begin)));
        bandPainter.drawImage(source.topLeft(), part, source);
    });
}

}  // namespace

void DrawImageLayer(QPainter& painter, const CMoImageLayer& layer, const MapTransform& transform)
{
    const std::shared_ptr<RasterPyramid> raster = layer.GetRaster();
    const std::optional<WorldFile> world = layer.GetPlacement();
    if (!raster || !world)
        return;
    const QTransform toWindow = ImageToWindow(*world, transform);
    bool invertible = false;
    const QTransform toImage = toWindow.inverted(&invertible);
    if (!invertible)
        return;
    const MapBounds visible = transform.VisibleBounds();
    const QRectF window(QPointF(0, 0), QPointF(transform.ToPixelX(visible.right), transform.ToPixelY(visible.bottom)));
    // The image's pixels under the window, with one more around for the filter's reach.
    const QRectF seen =
        toImage.mapRect(window).adjusted(-1, -1, 1, 1) & QRectF(0, 0, raster->Width(), raster->Height());
    if (seen.isEmpty())
        return;

    // Device pixels per image pixel (the geometric mean of the two axes when they differ); a
    // picture export scales the window by the painter's own transform.
    const double scale = std::sqrt(std::abs(toWindow.determinant() * painter.worldTransform().determinant()));
    const RasterPyramid::Level level = raster->LevelFor(scale);
    // Whole level pixels around the part seen, never past the image's own edge.
    const QRectF source = QRectF(QRectF(seen.topLeft() * level.shrink, seen.size() * level.shrink).toAlignedRect()) &
                          QRectF(0, 0, raster->Width() * level.shrink, raster->Height() * level.shrink);

    DrawLevel(painter, QTransform::fromScale(1.0 / level.shrink, 1.0 / level.shrink) * toWindow, level.image, source);
}

}  // namespace moLib
