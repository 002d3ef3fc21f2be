#include "molib/render/TextPainter.h"

#include "afx/gdi/GdiQt.h"
#include "afx/gdi/LogFontQt.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace moLib {
namespace {

QFont FontOf(const FontDescription& font, int dpiY)
{
    LOGFONT log;
    log.lfHeight = -static_cast<LONG>(std::max(font.points, 1L) * dpiY / 72);
    log.lfWeight = font.weight;
    log.lfItalic = font.italic;
    log.lfUnderline = font.underline;
    log.lfStrikeOut = font.strikethrough;
    log.lfCharSet = static_cast<BYTE>(font.charset);
    std::strncpy(log.lfFaceName, font.face.c_str(), LF_FACESIZE - 1);
    return afx::ToQFont(log, dpiY);
}

// A mask's halo is this many of the painter's units wide, as on the window.
constexpr double kHaloUnits = 3;

// Offset of the text's near edge from the anchor, for an extent of size.
double Offset(long alignment, long start, long end, double size)
{
    if (alignment == start)
        return 0;
    if (alignment == end)
        return -size;
    return -size / 2;
}

}  // namespace

TextResolution TextResolutionOf(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return {};
    if (device->devType() != QInternal::Printer)
        return {device->logicalDpiY(), 1};
    // The printer's dots that one unit of the painter covers down the page.
    const QTransform& transform = painter.worldTransform();
    const double dotsPerUnit = std::hypot(transform.m21(), transform.m22());
    return {device->logicalDpiY(), std::isfinite(dotsPerUnit) && dotsPerUnit > 0 ? 1 / dotsPerUnit : 1};
}

TextPainter::TextPainter(const CMoTextSymbol& symbol, const TextResolution& resolution)
    : m_description(symbol.GetFont()), m_dpiY(resolution.dpiY), m_font(FontOf(m_description, m_dpiY)),
      m_metrics(m_font), m_colour(afx::ToQColor(symbol.GetColor())), m_pen(m_colour),
      m_horizontal(symbol.GetHorizontalAlignment()), m_vertical(symbol.GetVerticalAlignment()),
      m_rotation(symbol.GetRotation()), m_unitsPerPixel(resolution.unitsPerPixel)
{}

QRectF TextPainter::FontBox(const QString& text) const
{
    const double width = m_metrics.horizontalAdvance(text);
    const double height = m_metrics.height();
    return QRectF(Offset(m_horizontal, moAlignLeft, moAlignRight, width),
                  Offset(m_vertical, moAlignTop, moAlignBottom, height), width, height);
}

QRectF TextPainter::Bounds(const QPointF& anchor, const QString& text) const
{
    return QTransform()
        .translate(anchor.x(), anchor.y())
        .rotate(-m_rotation)
        .scale(m_unitsPerPixel, m_unitsPerPixel)
        .mapRect(FontBox(text));
}

bool TextPainter::CentredOnAnchor() const
{
    return m_horizontal != moAlignLeft && m_horizontal != moAlignRight && m_vertical != moAlignTop &&
           m_vertical != moAlignBottom;
}

QRectF TextPainter::PaintedBounds(const QPointF& anchor, const QString& text, bool masked) const
{
    const QRectF box = FontBox(text);
    // The letters' outlines, placed on the baseline as Draw places them.
    const QRectF letters = m_metrics.boundingRect(text).translated(box.left(), box.top() + m_metrics.ascent());
    const double halo = masked ? kHaloUnits / m_unitsPerPixel : 0;
    return QTransform()
        .translate(anchor.x(), anchor.y())
        .rotate(-m_rotation)
        .scale(m_unitsPerPixel, m_unitsPerPixel)
        .mapRect(box.united(letters).adjusted(-halo, -halo, halo, halo));
}

TextPainter TextPainter::WithOwnFont() const
{
    TextPainter copy(*this);
    copy.m_font = FontOf(m_description, m_dpiY);
    copy.m_metrics = QFontMetricsF(copy.m_font);
    return copy;
}

void TextPainter::Draw(QPainter& painter, const QPointF& anchor, const QString& text, std::optional<QColor> mask) const
{
    const QRectF box = FontBox(text);
    painter.save();
    // A text symbol never paints a box behind itself, whatever the device context's mode.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(anchor);
    painter.rotate(-m_rotation);
    painter.scale(m_unitsPerPixel, m_unitsPerPixel);
    const QPointF baseline(box.left(), box.top() + m_metrics.ascent());
    if (mask) {
        QPainterPath path;
        path.addText(baseline, m_font, text);
        painter.setRenderHint(QPainter::Antialiasing);
        const double halo = kHaloUnits / m_unitsPerPixel;
        painter.strokePath(path, QPen(*mask, halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, m_colour);
    }
    else {
        painter.setFont(m_font);
        painter.setPen(m_colour);
        painter.drawText(baseline, text);
    }
    painter.restore();
}

void TextPainter::Prepare(QPainter& painter) const
{
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(m_font);
}

void TextPainter::DrawPrepared(QPainter& painter, const QPointF& anchor, const QString& text) const
{
    if (m_rotation != 0 || m_unitsPerPixel != 1) {
        Draw(painter, anchor, text, std::nullopt);
        return;
    }
    // The painter moved to the anchor as Draw moves it (without a turn or a scale), and back.
    const QTransform unmoved = painter.worldTransform();
    const QRectF box = FontBox(text);
    painter.setWorldTransform(QTransform(unmoved).translate(anchor.x(), anchor.y()));
    // Letters take only the pen's colour: a solid pen of that colour (a line's of the same colour)
    // serves as it is, which spares the surface taking up another pen.
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || !pen.isSolid() || pen.color() != m_colour)
        painter.setPen(m_pen);
    painter.drawText(QPointF(box.left(), box.top() + m_metrics.ascent()), text);
    painter.setWorldTransform(unmoved);
}

}  // namespace moLib
