/*
 * Handles selecting, moving and drawing a group of text boxes. A press looks for a box under the
 * point, adjusts the selection, then runs a drag: a move or rubber band changes this tracker's own
 * rectangle, a resize that of the box. Selection is held both in the list here and as a flag in
 * each box, and Select and the deselecting methods change the two together. The box pointers are
 * borrowed, so a box must be removed here before it is deleted.
 */
#include "mapctl/CTextTracker.h"

#include "mapctl/CTrackedControl.h"

#include <algorithm>

void CTextTracker::Add(CTrackedControl* box)
{
    m_items.push_back(box);
    // Raising the boxes one after another from the first leaves the newest on top, so the window
    // order matches the list.
    for (CTrackedControl* item : m_items)
        if (item->GetSafeHwnd())
            item->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CTextTracker::Remove(CTrackedControl* box)
{
    std::erase(m_items, box);
    std::erase(m_selected, box);
}

BOOL CTextTracker::IsSelected(CTrackedControl* box) const
{
    return std::find(m_selected.begin(), m_selected.end(), box) != m_selected.end() ? TRUE : FALSE;
}

BOOL CTextTracker::Select(CTrackedControl* box)
{
    if (IsSelected(box))
        return FALSE;
    m_selected.push_back(box);
    box->SetSelected(TRUE);
    return TRUE;
}

BOOL CTextTracker::Deselect(CTrackedControl* box)
{
    if (!IsSelected(box))
        return FALSE;
    std::erase(m_selected, box);
    box->SetSelected(FALSE);
    box->SetEditing(FALSE);
    return TRUE;
}

int CTextTracker::DeselectAll()
{
    // Walks every box, not just the selected ones, so an editing flag on an unselected box is
    // cleared too.
    for (CTrackedControl* item : m_items) {
        item->SetSelected(FALSE);
        item->SetEditing(FALSE);
    }
    const int count = static_cast<int>(m_selected.size());
    m_selected.clear();
    return count;
}

RECT CTextTracker::GetSelectionBounds() const
{
    CRect bounds;
    for (CTrackedControl* box : m_selected) {
        const CRect rect = box->GetRect();
        if (bounds.IsRectNull())
            bounds = rect;
        else
            bounds.UnionRect(bounds, rect);
    }
    return bounds;
}

void CTextTracker::Clear()
{
    m_items.clear();
    m_selected.clear();
}

void CTextTracker::DrawItems(CDC* pDC)
{
    for (CTrackedControl* item : m_items)
        item->Draw(pDC);
}

BOOL CTextTracker::OnLButtonDown(const POINT* point, BOOL allowRubberBand)
{
    const CPoint at(point->x, point->y);
    const auto hit = std::find_if(m_items.begin(), m_items.end(),
                                  [&](CTrackedControl* item) { return item->HitTest(at) != hitNothing; });
    if (hit != m_items.end()) {
        CTrackedControl* box = *hit;
        const int where = box->HitTest(at);
        if (!IsSelected(box)) {
            DeselectAll();
            Select(box);
        }
        if (where != hitMiddle) {
            box->TrackResize(m_pOwner, at);
        }
        else {
            // The selection moves as one frame, each box by the frame's offset.
            m_rect = GetSelectionBounds();
            const CPoint before = m_rect.TopLeft();
            Track(m_pOwner, at);
            const int dx = before.x - m_rect.left;
            const int dy = before.y - m_rect.top;
            // A frame dragged from left 100 to 130 gives dx = -30, so a box at left 110 moves to
            // 140.
            for (CTrackedControl* selected : m_selected) {
                const CRect rect = selected->GetRect();
                selected->MoveTo(rect.left - dx, rect.top - dy, rect.right - dx, rect.bottom - dy);
            }
        }
        if (m_pOwner)
            m_pOwner->Invalidate(TRUE);
        return TRUE;
    }
    DeselectAll();
    if (allowRubberBand && TrackRubberBand(m_pOwner, at)) {
        for (CTrackedControl* item : m_items) {
            CRect inside;
            const CRect rect = item->GetRect();
            inside.IntersectRect(m_rect, rect);
            // The intersection must be the whole box: a band spanning 0 to 20 cuts a box spanning
            // 10 to 30 down to 10 to 20, so that box stays unselected.
            if (inside == rect)
                Select(item);
        }
    }
    if (m_pOwner)
        m_pOwner->Invalidate(TRUE);
    return FALSE;
}
