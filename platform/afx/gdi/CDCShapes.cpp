// CDC: lines, shapes, areas, edges and pixels.
#include <QPolygon>
#include <vector>

#include "afx/gdi/CBrush.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/DeviceContextData.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/GdiQt.h"

namespace {

// The pixels [left, right) x [top, bottom) of a rectangle given by any two corners.
QRect CoveredPixels(int x1, int y1, int x2, int y2)
{
    // QRect takes its second corner as inclusive, hence the -1. Corners (10, 10) and (4, 4) give
    // pixels 4 to 9 both ways. Two equal x values give a width of 0, which isEmpty reports and
    // FillPixels skips.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// The outline that a one-pixel pen draws over those pixels (Qt strokes one pixel beyond).
QRect OutlineOf(const QRect& pixels)
{
    // For pixels 0 to 9 this gives a 9x9 rectangle, whose stroke touches columns and rows 0 to 9.
    return pixels.adjusted(0, 0, -1, -1);
}

std::vector<QPoint> ToQPoints(const POINT* points, int count)
{
    std::vector<QPoint> result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        result.emplace_back(points[i].x, points[i].y);
    return result;
}

// A one-pixel line from a to b without b, as GDI draws it. Qt's cosmetic lines leave out
// the end further along the major axis, which is b only when the line runs forward;
// a backward line is drawn with b clipped away and a added.
void DrawLineWithoutEnd(QPainter* painter, QPoint a, QPoint b)
{
    const QPoint d = b - a;
    // The longer axis decides the direction, with x winning a tie: from (0, 0) to (3, -3) counts
    // as forward.
    const bool forward = std::abs(d.x()) >= std::abs(d.y()) ? d.x() > 0 : d.y() > 0;
    // A wide pen is drawn whole, end included, since the one-pixel rule has no meaning for its
    // thick end.
    if (forward || painter->pen().widthF() > 1) {
        painter->drawLine(a, b);
        return;
    }
    painter->save();
    const QRect span = QRect(a, b).normalized();
    // From (5, 0) to (0, 0) the clip leaves columns 1 to 5, the line fills 1 to 4, and the point
    // drawn afterwards adds column 5. Intersecting keeps a clip already set on the painter in
    // force, and the restore brings it back unchanged.
    painter->setClipRegion(QRegion(span).subtracted(QRegion(b.x(), b.y(), 1, 1)), Qt::IntersectClip);
    painter->drawLine(a, b);
    painter->restore();
    painter->drawPoint(a);
}

bool HasPen(HDC dc)
{
    // The style word can also carry cap and join bits, so it is masked before the comparison.
    return (dc->attributes.pen->pen.lopnStyle & PS_STYLE_MASK) != PS_NULL;
}

// Fills with a colour without disturbing the DC's pen and brush.
void FillPixels(HDC dc, const QRect& pixels, const QBrush& brush)
{
    // Callers depend on this check: an empty rectangle or a DC that cannot draw is passed over
    // quietly, and they can still report success.
    if (dc->CanDraw() && !pixels.isEmpty())
        dc->painter->fillRect(pixels, brush);
}

}  // namespace

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    // The position is part of the attributes, so DCs on the same surface share it and SaveDC and
    // RestoreDC carry it along.
    const QPoint previous = m_hDC->attributes.position;
    m_hDC->attributes.position = QPoint(x, y);
    return CPoint(previous.x(), previous.y());
}

CPoint CDC::GetCurrentPosition() const
{
    return m_hDC ? CPoint(m_hDC->attributes.position.x(), m_hDC->attributes.position.y()) : CPoint();
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    const QPoint from = m_hDC->attributes.position;
    // The position moves even when nothing can be drawn, so a following LineTo starts from the
    // right point. A line to its own start paints nothing, as its only pixel is the excluded end.
    m_hDC->attributes.position = QPoint(x, y);
    if (m_hDC->CanDraw() && from != QPoint(x, y))
        DrawLineWithoutEnd(m_hDC->painter, from, QPoint(x, y));
    return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    if (!m_hDC || !lpPoints || nCount < 2)
        return FALSE;
    if (!m_hDC->CanDraw())
        return TRUE;
    const std::vector<QPoint> points = ToQPoints(lpPoints, nCount);
    // A wide pen draws the whole path in one call so that its corners are joined; separate
    // segments would leave notches at the bends.
    if (m_hDC->attributes.pen->pen.lopnWidth.x > 1) {
        m_hDC->painter->drawPolyline(points.data(), nCount);
        return TRUE;
    }
    // Segment by segment, each leaving out its end point, which the next one draws: the
    // last point stays unpainted, as in GDI.
    for (int i = 1; i < nCount; ++i)
        if (points[i - 1] != points[i])
            DrawLineWithoutEnd(m_hDC->painter, points[i - 1], points[i]);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    if (!m_hDC || !lpPoints || nCount < 2)
        return FALSE;
    if (m_hDC->CanDraw()) {
        const std::vector<QPoint> points = ToQPoints(lpPoints, nCount);
        // The outline is closed back to the first point. Under the odd-even rule an area enclosed
        // twice stays empty, such as the middle of a five-pointed star drawn in one stroke.
        m_hDC->painter->drawPolygon(points.data(), nCount, Qt::OddEvenFill);
    }
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_hDC)
        return FALSE;
    if (!m_hDC->CanDraw())
        return TRUE;
    // Rectangle(0, 0, 10, 10) covers pixels 0 to 9. With a pen the fill takes all of them and the
    // outline goes on the outermost ring; with a null pen the fill stops at pixel 8.
    const QRect pixels = CoveredPixels(x1, y1, x2, y2);
    QPainter* painter = m_hDC->painter;
    if (!HasPen(m_hDC)) {
        // Without an outline GDI fills one pixel less to the right and bottom.
        FillPixels(m_hDC, pixels.adjusted(0, 0, -1, -1), painter->brush());
        return TRUE;
    }
    FillPixels(m_hDC, pixels, painter->brush());
    const QBrush brush = painter->brush();
    // The interior is already filled, so the brush is taken off for the outline and put back,
    // because later shapes read the selected brush from the painter.
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(OutlineOf(pixels));
    painter->setBrush(brush);
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return lpRect ? Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_hDC)
        return FALSE;
    if (m_hDC->CanDraw())
        m_hDC->painter->drawEllipse(OutlineOf(CoveredPixels(x1, y1, x2, y2)));
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return lpRect ? Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    if (!m_hDC)
        return FALSE;
    // x3 and y3 are the full width and height of the corner ellipse, while Qt expects radii: a
    // 10x6 ellipse becomes 5 and 3.
    if (m_hDC->CanDraw())
        m_hDC->painter->drawRoundedRect(OutlineOf(CoveredPixels(x1, y1, x2, y2)), x3 / 2.0, y3 / 2.0);
    return TRUE;
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return lpRect ? RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y) : FALSE;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!m_hDC || !lpRect || !pBrush || !pBrush->m_hObject)
        return;
    // The brush passed in is converted for this one fill, so the brush selected in the DC plays no
    // part and stays selected.
    FillPixels(m_hDC, CoveredPixels(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom),
               afx::ToQBrush(pBrush->m_hObject->brush));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (lpRect)
        FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    if (!m_hDC)
        return;
    // The classic implementation paints through the background colour and leaves it set;
    // code after it may rely on that.
    SetBkColor(clr);
    // The colour is given to the fill directly. Negative sizes also work, because CoveredPixels
    // sorts the corners; Draw3dRect uses this.
    FillPixels(m_hDC, CoveredPixels(x, y, x + cx, y + cy), afx::ToQColor(clr));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!m_hDC || !lpRect || !pBrush || !pBrush->m_hObject)
        return;
    const QRect pixels = CoveredPixels(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (pixels.isEmpty())
        return;
    const QBrush brush = afx::ToQBrush(pBrush->m_hObject->brush);
    // The frame is one pixel wide and lies inside the rectangle, painted with the brush and not
    // the pen. The bottom() and right() of a QRect are the last row and column inside it, so they
    // need no -1.
    FillPixels(m_hDC, QRect(pixels.left(), pixels.top(), pixels.width(), 1), brush);
    FillPixels(m_hDC, QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), brush);
    FillPixels(m_hDC, QRect(pixels.left(), pixels.top(), 1, pixels.height()), brush);
    FillPixels(m_hDC, QRect(pixels.right(), pixels.top(), 1, pixels.height()), brush);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    if (lpRect)
        Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
                   clrBottomRight);
}

// Draws four one-pixel strips. Since each goes through FillSolidRect, the DC's background colour
// is left at clrBottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left strips stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 reaches back inside the rectangle. With x = 10 and cx = 20, the corners 30 and
    // 29 give column 29, the last one covered. The bottom strip uses a height of -1 in the same
    // way.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    if (!m_hDC || !lpRect)
        return FALSE;
    // Outer then inner border, each a top-left and a bottom-right colour.
    struct Border {
        UINT raised;
        UINT sunken;
        COLORREF raisedTopLeft, raisedBottomRight;
    };
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const Border borders[2] = {{BDR_RAISEDOUTER, BDR_SUNKENOUTER, light, dark},
                               {BDR_RAISEDINNER, BDR_SUNKENINNER, highlight, shadow}};
    // Sunken borders swap the sides: outer shadow/highlight, inner dark/light.
    const COLORREF sunkenColors[2][2] = {{shadow, highlight}, {dark, light}};

    CRect rect(lpRect);
    // Works on a sorted copy, so the caller's rectangle changes only under BF_ADJUST.
    rect.NormalizeRect();
    for (int i = 0; i < 2; ++i) {
        // When both bits of one border are set, raised wins. A border with neither bit is skipped
        // and takes no space from the rectangle.
        const bool raised = nEdge & borders[i].raised;
        const bool sunken = nEdge & borders[i].sunken;
        if (!raised && !sunken)
            continue;
        COLORREF topLeft = raised ? borders[i].raisedTopLeft : sunkenColors[i][0];
        COLORREF bottomRight = raised ? borders[i].raisedBottomRight : sunkenColors[i][1];
        // BF_MONO is tested first, so it overrides BF_FLAT when both are given.
        if (nFlags & BF_MONO)
            topLeft = bottomRight = GetSysColor(COLOR_WINDOWFRAME);
        else if (nFlags & BF_FLAT)
            topLeft = bottomRight = i == 0 ? shadow : GetSysColor(COLOR_BTNFACE);
        const QColor tl = afx::ToQColor(topLeft);
        const QColor br = afx::ToQColor(bottomRight);
        if (nFlags & BF_TOP)
            FillPixels(m_hDC, QRect(rect.left, rect.top, rect.Width(), 1), tl);
        if (nFlags & BF_LEFT)
            FillPixels(m_hDC, QRect(rect.left, rect.top, 1, rect.Height()), tl);
        if (nFlags & BF_BOTTOM)
            FillPixels(m_hDC, QRect(rect.left, rect.bottom - 1, rect.Width(), 1), br);
        if (nFlags & BF_RIGHT)
            FillPixels(m_hDC, QRect(rect.right - 1, rect.top, 1, rect.Height()), br);
        // Only the sides drawn move inward, so the inner border, the middle fill and the adjusted
        // rectangle all start where the last border ended. Two full borders turn a 20x20 rectangle
        // into 16x16.
        rect.left += (nFlags & BF_LEFT) ? 1 : 0;
        rect.top += (nFlags & BF_TOP) ? 1 : 0;
        rect.right -= (nFlags & BF_RIGHT) ? 1 : 0;
        rect.bottom -= (nFlags & BF_BOTTOM) ? 1 : 0;
    }
    if (nFlags & BF_MIDDLE)
        FillPixels(m_hDC, CoveredPixels(rect.left, rect.top, rect.right, rect.bottom),
                   afx::ToQColor(GetSysColor(COLOR_BTNFACE)));
    if (nFlags & BF_ADJUST)
        *lpRect = rect;
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    if (!m_hDC || !lpRect || !m_hDC->CanDraw())
        return;
    // A dotted frame drawn by inverting, so that drawing it twice removes it.
    QPainter* painter = m_hDC->painter;
    painter->save();
    QPen dots(Qt::white);
    // Width 0 makes a cosmetic pen, which stays one pixel wide under any transform.
    dots.setWidth(0);
    dots.setCapStyle(Qt::FlatCap);
    dots.setDashPattern({1, 1});
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    // With an opaque background mode the gaps between the dots would be painted too.
    painter->setBackgroundMode(Qt::TransparentMode);
    // XOR with white flips all the colour bits, so a second pass over the same pixels flips them
    // back. That holds only if both calls pass the same rectangle.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->drawRect(OutlineOf(CoveredPixels(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom)));
    painter->restore();
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    if (!m_hDC || !lpRect || nType != DFC_BUTTON)
        return FALSE;
    CRect rect(lpRect);
    if (nState & DFCS_BUTTONPUSH) {
        // A checked push button looks the same as one held down.
        const UINT edge = (nState & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED;
        DrawEdge(rect, edge, (nState & DFCS_FLAT) ? BF_RECT | BF_MIDDLE | BF_FLAT : BF_RECT | BF_MIDDLE);
        return TRUE;
    }
    // Check box (and radio button, drawn square): a sunken box, white inside, with a mark.
    const int side = std::min(rect.Width(), rect.Height());
    // The box is a square set in the top-left corner of the rectangle and not centred, so a 30x13
    // rectangle gets a 13x13 box on its left.
    CRect box(rect.left, rect.top, rect.left + side, rect.top + side);
    // BF_ADJUST shrinks the box by both borders, so the fill and the mark below use only the
    // interior: 9x9 pixels for a 13x13 box.
    DrawEdge(box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillPixels(m_hDC, CoveredPixels(box.left, box.top, box.right, box.bottom),
               afx::ToQColor(GetSysColor((nState & DFCS_INACTIVE) ? COLOR_BTNFACE : COLOR_WINDOW)));
    if ((nState & DFCS_CHECKED) && m_hDC->CanDraw()) {
        QPainter* painter = m_hDC->painter;
        painter->save();
        QPen mark(afx::ToQColor(GetSysColor(COLOR_WINDOWTEXT)));
        mark.setWidth(2);
        painter->setPen(mark);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // For a 13x13 box at (0, 0) the interior is pixels 2 to 10, the outline 2 to 9 and the
        // inset 4 to 7. The tick then runs from (4, 5) down to (5, 7) and up to (7, 4).
        const QRect inner = OutlineOf(CoveredPixels(box.left, box.top, box.right, box.bottom)).adjusted(2, 2, -2, -2);
        painter->drawPolyline(
            QPolygon({QPoint(inner.left(), inner.center().y()), QPoint(inner.center().x(), inner.bottom()),
                      QPoint(inner.right(), inner.top())}));
        painter->restore();
    }
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_hDC)
        return CLR_INVALID;
    // The image is read without the painter, so the origins are applied by hand before the lookup.
    const QPoint device = m_hDC->ToDevice(QPoint(x, y));
    const QImage image = m_hDC->Snapshot();
    // This covers both a point outside the surface and a surface with no picture, as no point is
    // valid in a null image.
    if (!image.valid(device))
        return CLR_INVALID;
    return afx::ToColorRef(QColor::fromRgb(image.pixel(device)));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    if (!m_hDC || !m_hDC->CanDraw())
        return CLR_INVALID;
    FillPixels(m_hDC, QRect(x, y, 1, 1), afx::ToQColor(crColor));
    // Returns the colour asked for without reading the pixel back, and does so even when the point
    // lies outside the surface.
    return crColor;
}
