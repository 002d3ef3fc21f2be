#pragma once
// A raster stretched into a logical rectangle: EMR_STRETCHDIBITS with 24-bit pixels for opaque
// images, EMR_ALPHABLEND with premultiplied 32-bit pixels for images with transparency.

#include "molib/emf/EmfRecord.h"

class QImage;
class QRect;

namespace moLib::emf {

// target: logical units; bounds: the device pixels covered.
[[nodiscard]] EmfRecord BitmapRecord(const QImage& image, const QRect& target, const QRect& bounds);

}  // namespace moLib::emf
