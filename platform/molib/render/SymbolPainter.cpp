#include "molib/render/SymbolPainter.h"

#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiQt.h"
#include "afx/gdi/MarkerGlyphs.h"
#include "molib/symbols/BitmapSymbol.h"
#include "molib/symbols/CMoSymbol.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace moLib {
namespace {

Qt::PenStyle LineStyleOf(short style)
{
    switch (style) {
    case moDashLine: return Qt::DashLine;
    case moDotLine: return Qt::DotLine;
    case moDashDotLine: return Qt::DashDotLine;
    case moDashDotDotLine: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle FillStyleOf(short style)
{
    switch (style) {
    case moTransparentFill: return Qt::NoBrush;
    case moHorizontalFill: return Qt::HorPattern;
    case moVerticalFill: return Qt::VerPattern;
    case moUpwardDiagonalFill: return Qt::BDiagPattern;
    case moDownwardDiagonalFill: return Qt::FDiagPattern;
    case moCrossFill: return Qt::CrossPattern;
    case moDiagonalCrossFill: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// The symbol's own marker, centred on the painter's origin, size pixels across.
void DrawMarker(QPainter& painter, const CMoSymbol& symbol, double size)
{
    const QColor colour = afx::ToQColor(symbol.GetColor());
    painter.setPen(symbol.GetOutline() ? QPen(afx::ToQColor(symbol.GetOutlineColor()), 1) : QPen(Qt::NoPen));
    painter.setBrush(colour);
    const double r = size / 2;
    switch (symbol.GetStyle()) {
    case moSquareMarker: painter.drawRect(QRectF(-r, -r, size, size)); break;
    case moTriangleMarker: painter.drawPolygon(QPolygonF({QPointF(0, -r), QPointF(r, r), QPointF(-r, r)})); break;
    case moCrossMarker:
        painter.setPen(QPen(colour, std::max(1.0, size / 6)));
        painter.drawLine(QPointF(-r, 0), QPointF(r, 0));
        painter.drawLine(QPointF(0, -r), QPointF(0, r));
        break;
    case moTrueTypeMarker:
        // A font character has no outline of its own.
        afx::DrawMarkerGlyph(painter, symbol.GetCharacterIndex(), QPointF(0, 0), size, colour);
        break;
    default: painter.drawEllipse(QPointF(0, 0), r, r); break;
    }
}

// The picture of the symbol's custom bitmap symbol; null when it has none or its picture is
// missing, and the plain marker stands in.
const QImage* CustomPictureOf(const CMoSymbol& symbol)
{
    const auto* custom = dynamic_cast<const BitmapSymbol*>(symbol.GetCustom());
    return custom && !custom->Image().isNull() ? &custom->Image() : nullptr;
}

// The picture's size with its longer side at size pixels.
QSizeF PictureSize(const QImage& picture, double size)
{
    const double scale = size / std::max(picture.width(), picture.height());
    return QSizeF(picture.width() * scale, picture.height() * scale);
}

// Pixels across the marker: the longer side of a custom picture, or the symbol's own marker.
// Font characters are sized in points, as the font dialog that sets them and the legend's
// swatches (a screen of kScreenDpi dots per inch).
double MarkerPixels(const CMoSymbol& symbol, const QImage* picture)
{
    const double size = std::max<short>(symbol.GetSize(), 1);
    return !picture && symbol.GetStyle() == moTrueTypeMarker ? std::max(1.0, std::round(size * kScreenDpi / 72)) : size;
}

// The marker as drawn around the painter's origin: the custom picture or the symbol's own
// marker, turned by its rotation.
void PaintMarker(QPainter& painter, const CMoSymbol& symbol)
{
    const QImage* picture = CustomPictureOf(symbol);
    const double size = MarkerPixels(symbol, picture);
    painter.rotate(-symbol.GetRotation());
    if (picture) {
        const QSizeF box = PictureSize(*picture, size);
        painter.drawImage(QRectF(QPointF(-box.width() / 2, -box.height() / 2), box), *picture);
    }
    else {
        DrawMarker(painter, symbol, size);
    }
}

// The marker drawn once into an image that point features are stamped with. The image leaves
// room for the marker turned by its rotation and for antialiased edges.
QImage MarkerImage(const CMoSymbol& symbol)
{
    const QImage* picture = CustomPictureOf(symbol);
    const double size = MarkerPixels(symbol, picture);
    const QSizeF box = picture ? PictureSize(*picture, size) : QSizeF(size, size);
    const double extent =
        symbol.GetRotation() == 0 ? std::max(box.width(), box.height()) : std::hypot(box.width(), box.height());
    const int side = static_cast<int>(std::ceil(extent)) + 3;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(side / 2.0, side / 2.0);
    PaintMarker(painter, symbol);
    return image;
}

bool IsTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; }))
            return false;
    }
    return true;
}

}  // namespace

SymbolPainter::SymbolPainter(const CMoSymbol& symbol) : m_type(symbol.GetSymbolType()), m_symbol(symbol)
{
    const QColor colour = afx::ToQColor(symbol.GetColor());
    const double width = std::max<short>(symbol.GetSize(), 1);
    switch (m_type) {
    case moLineSymbol: m_pen = QPen(colour, width, LineStyleOf(symbol.GetStyle()), Qt::RoundCap, Qt::RoundJoin); break;
    case moFillSymbol:
        m_brush = QBrush(colour, FillStyleOf(symbol.GetStyle()));
        // One device pixel whatever the size, so outlines never swamp the fill of small shapes.
        m_pen = symbol.GetOutline() ? QPen(afx::ToQColor(symbol.GetOutlineColor()), 0) : QPen(Qt::NoPen);
        break;
    default:
        // A marker symbol on lines and polygons strokes them in its colour.
        m_pen = QPen(colour, 1);
        break;
    }
    // A pen works out its dashes on first use and keeps them in data its copies share: worked out
    // here, before the drawing threads stroke with copies of it.
    (void)m_pen.dashPattern();
}

const SymbolPainter::PreparedMarker& SymbolPainter::Prepared() const
{
    if (!m_markerMade.load(std::memory_order_acquire)) {
        std::call_once(m_markerOnce, [this] {
            m_marker.image = MarkerImage(m_symbol);
            m_marker.blank = IsTransparent(m_marker.image);
            m_markerMade.store(true, std::memory_order_release);
        });
    }
    return m_marker;
}

const QImage& SymbolPainter::Marker() const
{
    return Prepared().image;
}

void SymbolPainter::DrawPoint(QPainter& painter, const QPointF& centre) const
{
    const PreparedMarker& marker = Prepared();
    if (marker.blank)
        return;
    // Surfaces that keep shapes (metafiles, printers) get the marker as shapes, not its stamp.
    if (painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster) {
        painter.save();
        painter.translate(centre);
        PaintMarker(painter, m_symbol);
        painter.restore();
        return;
    }
    painter.drawImage(QPointF(centre.x() - marker.image.width() / 2.0, centre.y() - marker.image.height() / 2.0),
                      marker.image);
}

std::optional<QColor> SymbolPainter::DotColour() const
{
    if (m_pen.style() != Qt::NoPen)
        return m_pen.color();
    if (m_type == moFillSymbol && m_brush.style() != Qt::NoBrush)
        return m_brush.color();
    return std::nullopt;
}

double SymbolPainter::StrokeReach() const noexcept
{
    // A cosmetic pen is a pixel wide; a join reaches a pen's width off its vertex at most.
    return std::max(1.0, m_pen.widthF());
}

void SymbolPainter::DrawPath(QPainter& painter, const QPainterPath& path) const
{
    painter.setPen(m_pen);
    painter.setBrush(m_type == moFillSymbol ? m_brush : QBrush(Qt::NoBrush));
    painter.drawPath(path);
}

void SymbolPainter::DrawLine(QPainter& painter, const QLineF& line) const
{
    painter.setPen(m_pen);
    painter.drawLine(line);
}

}  // namespace moLib
