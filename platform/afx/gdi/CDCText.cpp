// CDC: text output, layout and measurement.
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <cstring>
#include <string_view>

#include "afx/gdi/CDC.h"
#include "afx/gdi/DeviceContextData.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/GdiQt.h"
#include "afx/gdi/MarkerGlyphs.h"

namespace {

// Strings arrive as UTF-8 and count is in bytes, not characters. A negative count means the text
// is null-terminated and gets measured with strlen; a null pointer gives an empty string whatever
// the count.
QString TextOf(LPCTSTR text, int count)
{
    if (!text)
        return QString();
    const qsizetype length = count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count;
    return QString::fromUtf8(text, length);
}

// While painting, the metrics come from the painter, so they match the device it draws on. Without
// a usable painter the DC's font is measured directly, which lets layout and extent calls work
// when nothing can be drawn.
QFontMetrics MetricsOf(HDC dc)
{
    return dc->CanDraw() ? dc->painter->fontMetrics() : QFontMetrics(dc->font);
}

bool IsMarkerFont(HDC dc)
{
    return afx::IsMarkerFontFace(afx::FaceNameOf(dc->attributes.font->font));
}

// Text in the marker font: each character's glyph in a square of the font's pixel height, one
// after the other from topLeft (layout and measurement keep the stand-in font's metrics).
void DrawMarkerRun(HDC dc, QPoint topLeft, const QString& text)
{
    // QFont::pixelSize() is -1 when the size was set in points, so the font's height stands in as
    // the side of the square.
    const int side = dc->font.pixelSize() > 0 ? dc->font.pixelSize() : QFontMetrics(dc->font).height();
    const QColor colour = afx::ToQColor(dc->attributes.textColor);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Half a cell is added to reach the centre of each square. With side 16, the third
        // character (i = 2) is centred 40 pixels right of topLeft.x and 8 below topLeft.y.
        const QPointF centre(topLeft.x() + side * (i + 0.5), topLeft.y() + side / 2.0);
        afx::DrawMarkerGlyph(*dc->painter, text[i].unicode(), centre, side, colour);
    }
}

// Draws a run of text of the given width with its cell's top-left at topLeft, filling the
// cell with the background colour in OPAQUE mode.
void DrawRun(HDC dc, const QFontMetrics& metrics, QPoint topLeft, const QString& text, int width)
{
    // Callers rely on this check: they may call without a painter and still go on to update
    // positions and return heights.
    if (!dc->CanDraw() || text.isEmpty())
        return;
    QPainter* painter = dc->painter;
    const bool opaque = dc->attributes.bkMode == OPAQUE;
    // The cell is filled by hand so that it covers exactly width by the line height. The painter's
    // own background mode is then switched off, as Qt would otherwise paint a second background
    // behind the glyphs; it goes back to opaque at the end.
    if (opaque) {
        painter->fillRect(QRect(topLeft, QSize(width, metrics.height())), afx::ToQColor(dc->attributes.bkColor));
        painter->setBackgroundMode(Qt::TransparentMode);
    }
    if (IsMarkerFont(dc)) {
        DrawMarkerRun(dc, topLeft, text);
    }
    else {
        // Qt draws text with the pen's colour, while the DC's selected pen is meant for lines. The
        // pen is therefore swapped for the text colour and put back afterwards.
        const QPen pen = painter->pen();
        painter->setPen(afx::ToQColor(dc->attributes.textColor));
        // drawText takes the baseline, so the ascent is added to the top of the cell.
        painter->drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
        painter->setPen(pen);
    }
    if (opaque)
        painter->setBackgroundMode(Qt::OpaqueMode);
}

// Removes mnemonic ampersands ("&&" stays one ampersand).
QString WithoutPrefixes(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An ampersand followed by another skips to the second one, which is then appended. Any
        // other ampersand is dropped, even at the end of the text: "&Save && E&xit" becomes "Save
        // & Exit".
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                ++i;
            else
                continue;
        }
        result += text[i];
    }
    return result;
}

// The longest start of line that fits width with "..." appended (found by halving, as
// widths grow with the length).
QString WithEndEllipsis(const QFontMetrics& metrics, const QString& line, int width)
{
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    const QString dots = QStringLiteral("...");
    // The loop keeps two bounds: a start of length fits is accepted and one of length tooLong is
    // not. If 6 of 10 characters fit, the middles tried are 5 (fits), 7 (too long) and 6 (fits),
    // and the loop ends with 6. Length 0 is taken as fitting without a test, so a very narrow
    // width still gives the three dots.
    qsizetype fits = 0;
    qsizetype tooLong = line.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(line.left(middle) + dots) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return line.left(fits) + dots;
}

QStringList WrapLine(const QFont& font, const QString& line, int width)
{
    // An empty paragraph stays as one empty line, so a blank line in the text keeps its height in
    // DrawText.
    if (line.isEmpty())
        return {line};
    QTextLayout layout(line, font);
    QTextOption option;
    // Lines break between words where possible; a word wider than the whole line is split inside,
    // so no text is lost.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine textLine = layout.createLine(); textLine.isValid(); textLine = layout.createLine()) {
        // The width decides how much text this line takes, so it must be set before textLength is
        // read and before the next createLine.
        textLine.setLineWidth(width);
        // Trimming drops the space left at a break, which would otherwise shift centred and
        // right-aligned lines. It also removes spaces that begin a paragraph.
        lines << line.mid(textLine.textStart(), textLine.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// Places one line of text relative to a reference point, then lets DrawRun paint it. The result is
// TRUE for any DC with a handle, even if it cannot draw, and the current position still advances
// in that case.
BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    if (!m_hDC)
        return FALSE;
    const QString text = TextOf(lpszString, nCount);
    const QFontMetrics metrics = MetricsOf(m_hDC);
    const int width = metrics.horizontalAdvance(text);
    const UINT align = m_hDC->attributes.textAlign;
    QPoint anchor(x, y);
    // With TA_UPDATECP the x and y arguments are ignored and the current position is the reference
    // point.
    if (align & TA_UPDATECP)
        anchor = m_hDC->attributes.position;

    QPoint topLeft = anchor;
    // The alignment values share bits: TA_CENTER contains the TA_RIGHT bit and TA_BASELINE
    // contains the TA_BOTTOM bit. The full mask has to be compared first, or centred text would be
    // taken for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        topLeft.rx() -= width / 2;
    else if (align & TA_RIGHT)
        topLeft.rx() -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        topLeft.ry() -= metrics.ascent();
    else if (align & TA_BOTTOM)
        topLeft.ry() -= metrics.height();

    const int escapement = static_cast<int>(m_hDC->attributes.font->font.lfEscapement);
    if (escapement != 0 && m_hDC->CanDraw()) {
        // Tenths of a degree counter-clockwise, about the reference point.
        QPainter* painter = m_hDC->painter;
        painter->save();
        painter->translate(anchor);
        // Qt turns clockwise for positive angles, hence the minus sign: an lfEscapement of 900
        // becomes rotate(-90), and the text runs upwards.
        painter->rotate(-escapement / 10.0);
        // The origin now lies on the anchor, so the cell's corner is passed relative to it. This
        // keeps the alignment offset and makes it turn with the text.
        DrawRun(m_hDC, metrics, topLeft - anchor, text, width);
        painter->restore();
    }
    else {
        DrawRun(m_hDC, metrics, topLeft, text, width);
    }
    if (align & TA_UPDATECP) {
        // The current position moves past the text for left-aligned output.
        if ((align & TA_CENTER) != TA_CENTER && !(align & TA_RIGHT))
            m_hDC->attributes.position.rx() += width;
        else if ((align & TA_CENTER) != TA_CENTER)
            m_hDC->attributes.position.rx() -= width;
    }
    return TRUE;
}

// Passing the stored length avoids strlen, so a null character inside the string does not cut the
// text short. The other CString overloads work the same way.
BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     const int* lpDxWidths)
{
    if (!m_hDC)
        return FALSE;
    // A RECT excludes its right and bottom edges, while a QRect built from two points includes
    // both, hence the -1. Left 10 and right 30 give a QRect 20 pixels wide.
    const QRect rect =
        lpRect ? QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)) : QRect();
    if ((nOptions & ETO_OPAQUE) && lpRect && m_hDC->CanDraw())
        m_hDC->painter->fillRect(rect, afx::ToQColor(m_hDC->attributes.bkColor));
    // The decision is kept in a variable so that the restore at the end matches the save here
    // exactly.
    const bool clipped = (nOptions & ETO_CLIPPED) && lpRect && m_hDC->CanDraw();
    if (clipped) {
        m_hDC->painter->save();
        // Intersecting keeps a clip that is already set on the painter; replacing it could let
        // text appear outside that area.
        m_hDC->painter->setClipRect(rect, Qt::IntersectClip);
    }
    if (!lpDxWidths) {
        TextOut(x, y, lpszString, static_cast<int>(nCount));
    }
    else {
        // Each character at the advance the caller gives (counted per UTF-8 character).
        const QString text = TextOf(lpszString, static_cast<int>(nCount));
        int offset = 0;
        int index = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the basic plane takes two QChars. Both halves are sent together
            // and use up a single entry of lpDxWidths, so the array needs one entry per character,
            // not per byte or per QChar.
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QByteArray bytes = text.mid(i, length).toUtf8();
            TextOut(x + offset, y, bytes.constData(), static_cast<int>(bytes.size()));
            // The advance moves the next character, not this one: with advances 10 and 12, three
            // characters start at x, x + 10 and x + 22.
            offset += lpDxWidths[index++];
            i += length - 1;
        }
    }
    if (clipped)
        m_hDC->painter->restore();
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, const int* lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()), lpDxWidths);
}

// Works in a fixed order: clean the text, split it into lines, shorten them, measure, then either
// report the size or draw. Measuring and drawing share the same lines, so a DT_CALCRECT call
// agrees with a later draw at the same width.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    if (!m_hDC || !lpRect)
        return 0;
    QString text = TextOf(lpszString, nCount);
    if (!(nFormat & DT_NOPREFIX))
        text = WithoutPrefixes(text);
    if (nFormat & DT_EXPANDTABS)
        text.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
    // Carriage returns go before the split, so "\r\n" and "\n" both count as one line break.
    text.remove(QLatin1Char('\r'));

    const QFontMetrics metrics = MetricsOf(m_hDC);
    const int width = lpRect->right - lpRect->left;
    QStringList lines;
    if (nFormat & DT_SINGLELINE) {
        lines << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    else {
        // split returns one empty string for empty text, so even then the height is that of one
        // line.
        for (const QString& paragraph : text.split(QLatin1Char('\n')))
            lines << ((nFormat & DT_WORDBREAK) ? WrapLine(m_hDC->font, paragraph, std::max(width, 1))
                                               : QStringList{paragraph});
    }
    // Shortening comes after wrapping, so each line is tested against the width by itself.
    if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        for (QString& line : lines)
            line = WithEndEllipsis(metrics, line, width);

    const int lineHeight = metrics.height();
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));

    if (nFormat & DT_CALCRECT) {
        // Wrapping uses the given width; the result is as wide as the widest line.
        lpRect->right = lpRect->left + widest;
        lpRect->bottom = lpRect->top + textHeight;
        return textHeight;
    }

    // Vertical placement applies to single lines only, as in GDI.
    int top = lpRect->top;
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            top = lpRect->top + (lpRect->bottom - lpRect->top - lineHeight) / 2;
        else if (nFormat & DT_BOTTOM)
            top = lpRect->bottom - lineHeight;
    }
    const bool clip = !(nFormat & DT_NOCLIP) && m_hDC->CanDraw();
    if (clip) {
        m_hDC->painter->save();
        m_hDC->painter->setClipRect(
            QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1)), Qt::IntersectClip);
    }
    int y = top;
    for (const QString& line : lines) {
        const int lineWidth = metrics.horizontalAdvance(line);
        int x = lpRect->left;
        // A line wider than the rectangle gives a negative offset and starts left of it; the clip
        // then cuts both sides unless DT_NOCLIP is set.
        if (nFormat & DT_CENTER)
            x = lpRect->left + (width - lineWidth) / 2;
        else if (nFormat & DT_RIGHT)
            x = lpRect->right - lineWidth;
        DrawRun(m_hDC, metrics, QPoint(x, y), line, lineWidth);
        y += lineHeight;
    }
    if (clip)
        m_hDC->painter->restore();
    // For a vertically placed single line the result runs from the rectangle's top to the text's
    // bottom: 12 + 16 = 28 in the centred case above. Otherwise it is the height of the text
    // alone.
    return (nFormat & (DT_VCENTER | DT_BOTTOM)) && (nFormat & DT_SINGLELINE) ? top - lpRect->top + textHeight
                                                                             : textHeight;
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

// The text is measured as one line, with ampersands and line breaks left in. The height comes from
// the font alone, so empty text gives width 0 and a full line height.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    if (!m_hDC)
        return CSize(0, 0);
    const QFontMetrics metrics = MetricsOf(m_hDC);
    return CSize(metrics.horizontalAdvance(TextOf(lpszString, nCount)), metrics.height());
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

// Sizes are measured from the font in use, while weight, style, character set and pitch are
// repeated from the selected LOGFONT.
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    if (!m_hDC || !lpMetrics)
        return FALSE;
    const QFontMetrics metrics = MetricsOf(m_hDC);
    const LOGFONT& font = m_hDC->attributes.font->font;
    TEXTMETRIC result;
    result.tmHeight = metrics.height();
    result.tmAscent = metrics.ascent();
    result.tmDescent = metrics.descent();
    // Internal leading is the part of the cell above the character height: a height of 19 for a 16
    // pixel font gives 3. It is held at 0 or more.
    result.tmInternalLeading = std::max(0, metrics.height() - m_hDC->font.pixelSize());
    result.tmExternalLeading = std::max(0, metrics.leading());
    result.tmAveCharWidth = metrics.averageCharWidth();
    result.tmMaxCharWidth = metrics.maxWidth();
    result.tmWeight = font.lfWeight;
    result.tmItalic = font.lfItalic;
    result.tmUnderlined = font.lfUnderline;
    result.tmStruckOut = font.lfStrikeOut;
    result.tmCharSet = font.lfCharSet;
    result.tmPitchAndFamily = font.lfPitchAndFamily;
    result.tmFirstChar = ' ';
    result.tmLastChar = '~';
    result.tmDefaultChar = '?';
    result.tmBreakChar = ' ';
    result.tmDigitizedAspectX = m_hDC->DpiX();
    result.tmDigitizedAspectY = m_hDC->DpiY();
    *lpMetrics = result;
    return TRUE;
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    if (!m_hDC || !lpszFacename || nCount <= 0)
        return 0;
    const std::string_view face = afx::FaceNameOf(m_hDC->attributes.font->font);
    // nCount includes the terminating null, so at most nCount - 1 bytes are copied. With nCount 5,
    // "Courier" becomes "Cour" and the result is 4.
    const int length = std::min(static_cast<int>(face.size()), nCount - 1);
    std::memcpy(lpszFacename, face.data(), static_cast<std::size_t>(length));
    lpszFacename[length] = '\0';
    return length;
}
