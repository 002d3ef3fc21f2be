#pragma once
// Map <-> pixel conversion of the map window: a pure value class.
//
// The projection rule of the map: longitude/latitude are drawn as a plain equirectangular plot.
// x grows east (to the right), y grows north (upwards); one map unit is the same number of pixels
// on both axes; the requested extent is fitted whole into the window and the spare room is split
// evenly on both sides, so the requested centre is the window centre. Pixel coordinates are
// continuous client coordinates: pixel (0, 0) is the top-left corner of the client area.

namespace moLib {

struct MapBounds {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

class MapTransform {
public:
    // extent must have a positive width or height and finite sides (IsUsableExtent); a window of
    // zero size is treated as one pixel wide and high.
    MapTransform(const MapBounds& extent, int widthPixels, int heightPixels);

    [[nodiscard]] static bool IsUsableExtent(const MapBounds& extent);

    // Map units per pixel.
    [[nodiscard]] double UnitsPerPixel() const noexcept { return m_unitsPerPixel; }
    [[nodiscard]] double ToMapX(double px) const noexcept { return m_centreX + (px - m_halfWidth) * m_unitsPerPixel; }
    [[nodiscard]] double ToMapY(double py) const noexcept { return m_centreY - (py - m_halfHeight) * m_unitsPerPixel; }
    [[nodiscard]] double ToPixelX(double x) const noexcept { return m_halfWidth + (x - m_centreX) / m_unitsPerPixel; }
    [[nodiscard]] double ToPixelY(double y) const noexcept { return m_halfHeight - (y - m_centreY) / m_unitsPerPixel; }
    [[nodiscard]] double ToMapDistance(double pixels) const noexcept { return pixels * m_unitsPerPixel; }

    // The whole window in map units (the requested extent plus the spare room).
    [[nodiscard]] MapBounds VisibleBounds() const noexcept;

    // The transform of a rectangle of this window's pixels drawn on its own: the same scale,
    // with its pixel (0, 0) at pixel (x, y) here.
    [[nodiscard]] MapTransform Section(int x, int y, int widthPixels, int heightPixels) const;

    friend bool operator==(const MapTransform&, const MapTransform&) = default;

private:
    MapTransform(double centreX, double centreY, double halfWidth, double halfHeight, double unitsPerPixel);

    double m_centreX;
    double m_centreY;
    double m_halfWidth;
    double m_halfHeight;
    double m_unitsPerPixel;
};

}  // namespace moLib
