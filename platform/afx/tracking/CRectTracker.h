#pragma once
// A rectangle the user moves or resizes by its handles, or draws as a rubber band: the
// rectangle in client pixels of a window, its hit test, its frame and handles, and the tracking
// that follows the mouse until the left button is released (Esc cancels).
//
// Test hook: with a RectTrackHook set, Track and TrackRubberBand take the point it answers as
// the release point at once (nothing answered: cancelled), so tracking runs headless.

#include "afx/core/Point.h"
#include "afx/core/Types.h"

#include <functional>
#include <optional>

class CDC;
class CWnd;

class CRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker() = default;
    CRectTracker(LPCRECT rect, UINT style);
    virtual ~CRectTracker() = default;

    // Which handle (0 to 7), the inside (8) or nothing (-1) the point is on; handles stand
    // outside the rectangle with resizeOutside, inside it otherwise.
    [[nodiscard]] int HitTest(CPoint point) const;
    // The frame, and the eight handles when the style resizes.
    void Draw(CDC* pDC) const;
    // From a press at point on the rectangle: moves it (inside) or moves the sides of the handle
    // with the mouse. TRUE when the rectangle changed. The rectangle is normalised afterwards.
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // A new rectangle from point to where the mouse is released; TRUE when it is not empty.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    // The rectangle with left <= right and top <= bottom.
    void NormalizeRect();

    CRect m_rect;
    UINT m_nStyle = 0;
    int m_nHandleSize = 5;

private:
    // The handle's square for hit (0 to 7).
    [[nodiscard]] CRect HandleRect(int hit) const;
    // Where the mouse was released over pWnd (client pixels); nothing after Esc.
    static std::optional<CPoint> FollowMouse(CWnd* pWnd, CPoint start);
};

namespace afx::testing {
using RectTrackHook = std::function<std::optional<CPoint>(CPoint start)>;
// Null removes the hook.
void SetRectTrackHook(RectTrackHook hook);
}  // namespace afx::testing
