#include "molib/render/ImageLayerPainter.h"

#include "molib/control/MapTransform.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/raster/RasterPyramid.h"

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
    return QTransform(world.columnX * perUnit, -world.columnY * perUnit, world.rowX * perUnit,
                      -world.rowY * perUnit, transform.ToPixelX(world.MapX(0, 0)),
                      transform.ToPixelY(world.MapY(0, 0)));
}

} // namespace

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
    const QRectF seen = toImage.mapRect(window).adjusted(-1, -1, 1, 1) & QRectF(0, 0, raster->Width(), raster->Height());
    if (seen.isEmpty())
        return;

    // Device pixels per image pixel (the geometric mean of the two axes when they differ); a
    // picture export scales the window by the painter's own transform.
    const double scale = std::sqrt(std::abs(toWindow.determinant() * painter.worldTransform().determinant()));
    const RasterPyramid::Level level = raster->LevelFor(scale);
    // Whole level pixels around the part seen, never past the image's own edge.
    const QRectF source = QRectF(QRectF(seen.topLeft() * level.shrink, seen.size() * level.shrink).toAlignedRect()) &
                          QRectF(0, 0, raster->Width() * level.shrink, raster->Height() * level.shrink);

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Combined with the painter's own transform (a picture export scales the whole map).
    painter.setTransform(QTransform::fromScale(1.0 / level.shrink, 1.0 / level.shrink) * toWindow, true);
    painter.drawImage(source.topLeft(), level.image, source);
    painter.restore();
}

} // namespace moLib
