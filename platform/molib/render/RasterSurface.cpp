/*
 * Checks that a painter's state allows direct pixel writes, then describes its image by pointer,
 * stride, size and translation. The device type is tested before the cast to QImage, which relies
 * on it.
 */
#include "molib/render/RasterSurface.h"

#include <QImage>
#include <QPainter>

namespace moLib {

std::optional<RasterSurface> RasterSurface::Of(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || !device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QTransform transform = painter.deviceTransform();
    // bits() on a shared image would first detach it into a copy of its own, hence the isDetached
    // test before it.
    if (image->format() != QImage::Format_ARGB32_Premultiplied || !image->isDetached() ||
        transform.type() > QTransform::TxTranslate || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    RasterSurface surface;
    surface.bits = reinterpret_cast<QRgb*>(image->bits());
    surface.stride = image->bytesPerLine() / static_cast<long>(sizeof(QRgb));
    surface.width = image->width();
    surface.height = image->height();
    surface.dx = transform.dx();
    surface.dy = transform.dy();
    return surface;
}

}  // namespace moLib
