#pragma once
// Draws one vector layer into the map image.

class QPainter;

namespace moLib {

class CMoMapLayer;
class LabelLayout;
class MapTransform;

// Reads only the features whose boxes overlap the visible area (R-tree) and draws them with the
// layer's renderer, else with the layer's symbol, else with a black symbol of the layer's kind.
// Labels go to labels, drawn by the caller after all layers. Points with a non-finite coordinate
// are left out.
void DrawVectorLayer(QPainter& painter, const CMoMapLayer& layer, const MapTransform& transform, LabelLayout& labels);

}  // namespace moLib
