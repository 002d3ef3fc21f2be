#pragma once
// Draws gathered lines as one DrawShape of each line and one DrawText of its label at its middle
// would, line by line in order, but in bulk: the labels' texts are converted and measured once,
// the symbols' pen and font made once, and on raster surfaces the drawing is split into bands
// drawn on the drawing threads.

class QPainter;

namespace moLib {

class CMoTextSymbol;
class LabelledLines;
class MapTransform;
class SymbolPainter;

// text null draws no labels. A line with an end that is not finite is not drawn, nor a label
// whose middle is not.
void DrawLabelledLines(QPainter& painter, const LabelledLines& lines, const SymbolPainter& symbol,
                       const CMoTextSymbol* text, const MapTransform& transform);

}  // namespace moLib
