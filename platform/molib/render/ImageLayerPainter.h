#pragma once
// Draws one image layer into the map image.

class QPainter;

namespace moLib {

class CMoImageLayer;
class MapTransform;

// Places the raster by its world file (turned when the file turns it), smoothly filtered, and
// draws only the part inside the window (transform's pixels); a strongly reduced raster is drawn
// from a halved copy of its pixels. A layer that cannot be placed draws nothing.
void DrawImageLayer(QPainter& painter, const CMoImageLayer& layer, const MapTransform& transform);

}  // namespace moLib
