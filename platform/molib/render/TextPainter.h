#pragma once
// Draws texts with one text symbol: the font is resolved once, when the painter is made.

#include "molib/symbols/CMoFont.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>

#include <optional>

class QPainter;
class QPointF;
class QRectF;
class QString;

namespace moLib {

class CMoTextSymbol;

// How texts are sized on a surface: the resolution their fonts are made for, and how many of the
// painter's units one pixel of that resolution is. A printer's fonts are made for its dots, however
// the painter scales them (a picture of the window fitted into the page), so that a text keeps its
// size in points on the paper; every other surface makes them for its own pixels.
struct TextResolution {
    int dpiY = 96;
    double unitsPerPixel = 1;
};

[[nodiscard]] TextResolution TextResolutionOf(const QPainter& painter);

class TextPainter {
public:
    TextPainter(const CMoTextSymbol& symbol, const TextResolution& resolution);

    // The box in the painter's units (axis-aligned, after rotation) that text covers at anchor.
    [[nodiscard]] QRectF Bounds(const QPointF& anchor, const QString& text) const;
    // Whether Bounds holds its anchor off its edges whenever the text has a width.
    [[nodiscard]] bool CentredOnAnchor() const;
    // The box in the painter's units that drawing text at anchor can paint: its letters may
    // reach past Bounds, and a mask's halo past the letters.
    [[nodiscard]] QRectF PaintedBounds(const QPointF& anchor, const QString& text, bool masked) const;
    // The same painter with a font of its own, for drawing on another thread: copies of a font
    // share the glyph engine it found last, which each thread replaces with one of its own.
    [[nodiscard]] TextPainter WithOwnFont() const;
    // A mask colour draws a halo of that colour around the letters.
    void Draw(QPainter& painter, const QPointF& anchor, const QString& text, std::optional<QColor> mask) const;
    // Many texts in a row without a mask: Prepare sets the painter's font once, then each
    // DrawPrepared draws as Draw does, while nothing else sets the painter's font or background.
    void Prepare(QPainter& painter) const;
    void DrawPrepared(QPainter& painter, const QPointF& anchor, const QString& text) const;

private:
    // The text's box relative to the anchor, in the font's pixels, before rotation.
    [[nodiscard]] QRectF FontBox(const QString& text) const;

    FontDescription m_description;
    int m_dpiY;
    QFont m_font;
    QFontMetricsF m_metrics;
    QColor m_colour;
    QPen m_pen;
    long m_horizontal;
    long m_vertical;
    double m_rotation;
    double m_unitsPerPixel;
};

}  // namespace moLib
