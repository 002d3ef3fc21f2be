#pragma once
// Shapes smaller than a pixel both ways, drawn as the one pixel their box's centre lies in, in
// the colour of their outline (else their fill): on a raster image a polygon that small covers
// no more than a dot of its outline, and a dot costs a pixel's write where its outline costs a
// path. Larger shapes, and surfaces that are not raster images (printers, picture files, scaled
// painters), are left to be drawn as paths.

#include "molib/render/RasterSurface.h"

#include <optional>

class QColor;
class QPainter;

namespace moLib {

class MapTransform;
struct FeatureBox;

// For the shapes of one painter (a band's, or the whole image's): it looks at the painter once.
class PixelDots {
public:
    explicit PixelDots(const MapTransform& transform) : m_transform(&transform) {}

    // Whether a shape of that box (map units) is smaller than a pixel both ways.
    [[nodiscard]] bool IsDot(const FeatureBox& box) const;
    // Draws a shape that IsDot as its pixel, its geometry moved up by rowOffset pixels; false,
    // nothing drawn, when painter does not draw straight into a raster image. colour: none for a
    // symbol that draws neither outline nor fill.
    bool Draw(QPainter& painter, const FeatureBox& box, double rowOffset, const std::optional<QColor>& colour);

private:
    const MapTransform* m_transform;
    const QPainter* m_painter = nullptr;
    std::optional<RasterSurface> m_surface;
};

}  // namespace moLib
