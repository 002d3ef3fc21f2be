#pragma once
// The characters of the marker font as vector shapes. No such font is installed on Linux, so
// the map's font markers and any text drawn in the marker font (legend swatches, the symbol
// list of the style dialog) draw these shapes: the same picture on the map and in the legend.

#include <string_view>

class QColor;
class QPainter;
class QPointF;

namespace afx {

// The face of the marker font that layer settings name.
inline constexpr std::string_view kMarkerFontFace = "ESRI Geometric Symbols";

// Whether a face names the marker font (faces compare without regard to case, as in GDI).
[[nodiscard]] bool IsMarkerFontFace(std::string_view face);

// Draws the glyph of a character code centred on centre, size pixels across, in colour, with
// the painter's transform (rotation included). Codes 33..63 have their own shapes; 32 draws
// nothing (it is how layers hide samples); any other code draws the plain dot of 35, so a
// marker whose code came from elsewhere still shows where its feature is.
void DrawMarkerGlyph(QPainter& painter, int code, const QPointF& centre, double size, const QColor& colour);

}  // namespace afx
