#pragma once
// Draws screen geometry with one symbol: pen and brush are built when the painter is made, the
// marker image when a point first needs it, so drawing many features costs no set-up per feature.

#include "molib/symbols/CMoSymbol.h"

#include <QBrush>
#include <QImage>
#include <QPen>

#include <atomic>
#include <mutex>
#include <optional>

class QPainter;
class QPainterPath;
class QPointF;
class QLineF;

namespace moLib {

class SymbolPainter {
public:
    explicit SymbolPainter(const CMoSymbol& symbol);

    // The symbol's marker centred on the pixel, whatever the symbol's type: stamped from the
    // marker image on raster surfaces, drawn as shapes on others.
    void DrawPoint(QPainter& painter, const QPointF& centre) const;
    // Lines are stroked; fills are filled and outlined (closed subpaths).
    void DrawPath(QPainter& painter, const QPainterPath& path) const;
    // The stroke DrawPath gives a path of that one segment.
    void DrawLine(QPainter& painter, const QLineF& line) const;
    // The width of the strokes of lines, in pixels.
    [[nodiscard]] double LineWidth() const noexcept { return m_pen.widthF(); }
    // The pen that strokes lines.
    [[nodiscard]] const QPen& LinePen() const noexcept { return m_pen; }
    // A fill symbol: its outline, if any, is a hairline.
    [[nodiscard]] bool IsFill() const noexcept { return m_type == moFillSymbol; }
    // The colour a shape smaller than a pixel leaves: its outline's when it has one, else its
    // fill's; none when it draws neither.
    [[nodiscard]] std::optional<QColor> DotColour() const;
    // How many pixels past a path's vertices its stroke may paint, its caps and joins too.
    [[nodiscard]] double StrokeReach() const noexcept;
    // The image DrawPoint stamps, centred on the point.
    [[nodiscard]] const QImage& Marker() const;

private:
    struct PreparedMarker {
        QImage image;
        // Without a visible pixel (character 32 hides features) the marker is not drawn at all.
        bool blank = false;
    };
    // Made once, on first use (from whichever thread asks first): lines and fills never need it.
    [[nodiscard]] const PreparedMarker& Prepared() const;

    long m_type;
    QPen m_pen;
    QBrush m_brush;
    // What the marker image is made from, and what is drawn as shapes on surfaces that are not
    // raster images.
    CMoSymbol m_symbol;
    mutable std::once_flag m_markerOnce;
    // Set once the marker is made: a plain load per point, where the once flag costs a call.
    mutable std::atomic<bool> m_markerMade = false;
    mutable PreparedMarker m_marker;
};

}  // namespace moLib
