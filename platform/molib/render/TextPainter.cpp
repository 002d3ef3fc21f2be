#include "molib/render/TextPainter.h"

#include "afx/gdi/GdiQt.h"
#include "afx/gdi/LogFontQt.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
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

// Offset of the text's near edge from the anchor, for an extent of size.
double Offset(long alignment, long start, long end, double size)
{
    if (alignment == start)
        return 0;
    if (alignment == end)
        return -size;
    return -size / 2;
}

} // namespace

TextPainter::TextPainter(const CMoTextSymbol& symbol, int dpiY)
    : m_font(FontOf(symbol.GetFont(), dpiY)), m_metrics(m_font), m_colour(afx::ToQColor(symbol.GetColor())),
      m_horizontal(symbol.GetHorizontalAlignment()), m_vertical(symbol.GetVerticalAlignment()),
      m_rotation(symbol.GetRotation())
{
}

QRectF TextPainter::LocalBox(const QString& text) const
{
    const double width = m_metrics.horizontalAdvance(text);
    const double height = m_metrics.height();
    return QRectF(Offset(m_horizontal, moAlignLeft, moAlignRight, width),
                  Offset(m_vertical, moAlignTop, moAlignBottom, height), width, height);
}

QRectF TextPainter::Bounds(const QPointF& anchor, const QString& text) const
{
    return QTransform().translate(anchor.x(), anchor.y()).rotate(-m_rotation).mapRect(LocalBox(text));
}

void TextPainter::Draw(QPainter& painter, const QPointF& anchor, const QString& text, std::optional<QColor> mask) const
{
    const QRectF box = LocalBox(text);
    painter.save();
    // A text symbol never paints a box behind itself, whatever the device context's mode.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.translate(anchor);
    painter.rotate(-m_rotation);
    const QPointF baseline(box.left(), box.top() + m_metrics.ascent());
    if (mask) {
        QPainterPath path;
        path.addText(baseline, m_font, text);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(*mask, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, m_colour);
    } else {
        painter.setFont(m_font);
        painter.setPen(m_colour);
        painter.drawText(baseline, text);
    }
    painter.restore();
}

} // namespace moLib
