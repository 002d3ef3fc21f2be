/*
 * Tracks a rectangle with the mouse in one blocking call. Track starts from HitTest,
 * TrackRubberBand from the bare point; both then wait in FollowMouse, which runs a nested event
 * loop with a ReleaseWatcher on the application, or asks the test hook instead. The rectangle
 * changes only once a release point has come back, so a cancelled drag leaves m_rect as it was.
 * HandleRect gives the handle squares to both HitTest and Draw, which keeps what is clicked in
 * step with what is painted.
 */
#include "afx/tracking/CRectTracker.h"

#include "afx/gdi/CDC.h"
#include "afx/window/CWnd.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// One hook serves all trackers, since FollowMouse is static and has no object to keep it in. An
// empty function means real mouse input is used.
afx::testing::RectTrackHook& Hook()
{
    static afx::testing::RectTrackHook hook;
    return hook;
}

// Watches the application's input until the left button goes up (the release point, in the
// watched widget's pixels) or Esc is pressed.
class ReleaseWatcher : public QObject {
public:
    explicit ReleaseWatcher(QWidget* widget) : m_widget(widget) {}
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The filter sits on the application, so the event may be addressed to another object.
            // Going through the global position gives the watched widget's pixels in either case.
            const QPoint at = m_widget->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            released = CPoint(at.x(), at.y());
            done = true;
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Ends the wait with released still empty, which the callers read as a cancel.
            done = true;
            return true;
        }
        return false;
    }
    bool done = false;
    std::optional<CPoint> released;

private:
    QWidget* m_widget;
};

}  // namespace

namespace afx::testing {
void SetRectTrackHook(RectTrackHook hook)
{
    Hook() = std::move(hook);
}
}  // namespace afx::testing

CRectTracker::CRectTracker(LPCRECT rect, UINT style) : m_rect(rect), m_nStyle(style) {}

CRect CRectTracker::HandleRect(int hit) const
{
    // The arrays below are indexed by the TrackerHit values 0 to 7, so their order must match the
    // enum; hitMiddle and hitNothing would read past them. With left 100, right 200 and handle
    // size 5, the left handle spans 95 to 100 and the right one 200 to 205 outside, or 100 to 105
    // and 195 to 200 inside. If both style bits are set, outside wins.
    const CRect r = m_rect;
    // Outside handles sit just beyond the rectangle's sides, inside ones just within.
    const int out = (m_nStyle & resizeOutside) ? m_nHandleSize : 0;
    const int in = (m_nStyle & resizeOutside) ? 0 : m_nHandleSize;
    const int xs[] = {r.left - out,
                      r.right - in,
                      r.right - in,
                      r.left - out,
                      (r.left + r.right - m_nHandleSize) / 2,
                      r.right - in,
                      (r.left + r.right - m_nHandleSize) / 2,
                      r.left - out};
    const int ys[] = {r.top - out,   r.top - out,
                      r.bottom - in, r.bottom - in,
                      r.top - out,   (r.top + r.bottom - m_nHandleSize) / 2,
                      r.bottom - in, (r.top + r.bottom - m_nHandleSize) / 2};
    return CRect(xs[hit], ys[hit], xs[hit] + m_nHandleSize, ys[hit] + m_nHandleSize);
}

int CRectTracker::HitTest(CPoint point) const
{
    // Handles are tried before the interior because inside handles overlap it; the other order
    // would report hitMiddle for them. Corners come first in the enum, so they win over side
    // handles where a small rectangle makes them overlap.
    if (m_nStyle & (resizeInside | resizeOutside))
        for (int hit = hitTopLeft; hit <= hitLeft; ++hit)
            if (HandleRect(hit).PtInRect(point))
                return hit;
    // PtInRect finds nothing in a rectangle whose sides are swapped, so the test uses a normalised
    // copy and leaves m_rect alone.
    CRect inside = m_rect;
    inside.NormalizeRect();
    return inside.PtInRect(point) ? hitMiddle : hitNothing;
}

void CRectTracker::Draw(CDC* pDC) const
{
    if (!pDC)
        return;
    pDC->DrawFocusRect(m_rect);
    if (m_nStyle & (resizeInside | resizeOutside))
        for (int hit = hitTopLeft; hit <= hitLeft; ++hit)
            pDC->FillSolidRect(HandleRect(hit), 0);
}

std::optional<CPoint> CRectTracker::FollowMouse(CWnd* pWnd, CPoint start)
{
    // The hook is asked before the window is looked at, so tests can pass a null window.
    if (const afx::testing::RectTrackHook& hook = Hook())
        return hook(start);
    QWidget* widget = pWnd ? pWnd->GetWidget() : nullptr;
    if (!widget || !widget->isVisible())
        return std::nullopt;
    ReleaseWatcher watcher(widget);
    qApp->installEventFilter(&watcher);
    // With the mouse grabbed, the widget keeps getting mouse events when the pointer leaves it, so
    // a release outside still ends the drag.
    widget->grabMouse();
    QEventLoop loop;
    // Hiding the widget also ends the wait and counts as a cancel. Other events are still
    // dispatched here, so application handlers can run in the middle of Track.
    while (!watcher.done && widget->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    widget->releaseMouse();
    qApp->removeEventFilter(&watcher);
    return watcher.released;
}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL /*bAllowInvert*/, CWnd* /*pWndClipTo*/)
{
    const int hit = HitTest(point);
    if (hit == hitNothing)
        return FALSE;
    const std::optional<CPoint> end = FollowMouse(pWnd, point);
    if (!end)
        return FALSE;
    const int dx = end->x - point.x;
    const int dy = end->y - point.y;
    const CRect before = m_rect;
    // A corner sets two of these flags, a side handle one, and hitMiddle all four, which moves the
    // rectangle without changing its size.
    const bool left = hit == hitTopLeft || hit == hitBottomLeft || hit == hitLeft || hit == hitMiddle;
    const bool right = hit == hitTopRight || hit == hitBottomRight || hit == hitRight || hit == hitMiddle;
    const bool top = hit == hitTopLeft || hit == hitTopRight || hit == hitTop || hit == hitMiddle;
    const bool bottom = hit == hitBottomLeft || hit == hitBottomRight || hit == hitBottom || hit == hitMiddle;
    m_rect.left += left ? dx : 0;
    m_rect.right += right ? dx : 0;
    m_rect.top += top ? dy : 0;
    m_rect.bottom += bottom ? dy : 0;
    // Dragging a side past its opposite swaps the two: with left 10 and right 50, moving the right
    // side by -60 gives right -10, which becomes left -10 and right 10.
    NormalizeRect();
    return m_rect == before ? FALSE : TRUE;
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL /*bAllowInvert*/)
{
    const std::optional<CPoint> end = FollowMouse(pWnd, point);
    if (!end)
        return FALSE;
    // The drag may go in any direction: from (30,40) to (10,15) becomes left 10, top 15, right 30,
    // bottom 40. m_rect is replaced even when the result is empty and FALSE is returned.
    m_rect = CRect(point, *end);
    NormalizeRect();
    return m_rect.IsRectEmpty() ? FALSE : TRUE;
}

void CRectTracker::NormalizeRect()
{
    m_rect.NormalizeRect();
}
