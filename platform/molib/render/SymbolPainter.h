#pragma once
// Draws screen geometry with one symbol: pen, brush and the marker image are built once, when
// the painter is made, so drawing many features costs no set-up per feature.

#include <QBrush>
#include <QImage>
#include <QPen>

class QPainter;
class QPainterPath;
class QPointF;

namespace moLib {

class CMoSymbol;

class SymbolPainter {
public:
    explicit SymbolPainter(const CMoSymbol& symbol);

    // The symbol's marker centred on the pixel, whatever the symbol's type.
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
    // A marker without a visible pixel (character 32 hides features) is not stamped at all.
    bool m_blank;
};

} // namespace moLib
