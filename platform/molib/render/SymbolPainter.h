#pragma once
// Draws screen geometry with one symbol: pen, brush and the marker image are built once, when
// the painter is made, so drawing many features costs no set-up per feature.

#include "molib/symbols/CMoSymbol.h"

#include <QBrush>
#include <QImage>
#include <QPen>

class QPainter;
class QPainterPath;
class QPointF;

namespace moLib {

class SymbolPainter {
public:
    explicit SymbolPainter(const CMoSymbol& symbol);

    // The symbol's marker centred on the pixel, whatever the symbol's type: stamped from the
    // marker image on raster surfaces, drawn as shapes on others.
    void DrawPoint(QPainter& painter, const QPointF& centre) const;
    // Lines are stroked; fills are filled and outlined (closed subpaths).
    void DrawPath(QPainter& painter, const QPainterPath& path) const;
    // The image DrawPoint stamps, centred on the point.
    [[nodiscard]] const QImage& Marker() const noexcept { return m_marker; }

private:
    long m_type;
    QPen m_pen;
    QBrush m_brush;
    QImage m_marker;
    // Drawn as shapes on surfaces that are not raster images.
    CMoSymbol m_symbol;
    // A marker without a visible pixel (character 32 hides features) is not stamped at all.
    bool m_blank;
};

} // namespace moLib
