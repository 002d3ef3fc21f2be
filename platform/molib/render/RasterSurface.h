#pragma once
// The pixels under a painter that draws straight into a premultiplied ARGB image, for drawing
// loops that write scanlines themselves instead of going through QPainter per item.

#include <QtGui/qrgb.h>

#include <optional>

class QPainter;

namespace moLib {

struct RasterSurface {
    QRgb* bits = nullptr;
    // Pixels from one row to the next.
    long stride = 0;
    int width = 0;
    int height = 0;
    // The painter's translation, in device pixels.
    double dx = 0;
    double dy = 0;

    // Set only when writing the pixels directly gives what the painter would draw: an
    // unshared Format_ARGB32_Premultiplied image, a transform that only translates, no clip,
    // source-over composition at full opacity. Printers, picture files and scaled painters
    // get nothing and draw through QPainter.
    [[nodiscard]] static std::optional<RasterSurface> Of(QPainter& painter);
};

}  // namespace moLib
