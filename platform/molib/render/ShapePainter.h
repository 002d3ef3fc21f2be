#pragma once
// Draws one map shape (point, line, polygon, rectangle, ellipse) in pixels with a symbol.

class QPainter;

namespace moLib {

class CMoShape;
class MapTransform;
class SymbolPainter;

// Points get the symbol's marker; the other kinds its line or fill. Non-finite points are left
// out; an empty shape draws nothing.
void DrawMapShape(QPainter& painter, const CMoShape& shape, const SymbolPainter& symbol, const MapTransform& transform);

}  // namespace moLib
