/*
 * Runs a drag that is on while m_nState equals m_nDragState; a move or release at any other time
 * changes no point and commits nothing.
 */
#include "tools/CMoToolDrawDrag.h"

#include "mapctl/CMap1Ex.h"

CMoToolDrawDrag::CMoToolDrawDrag(int dragState)
    : m_firstPoint(moLib::CMoPoint::Make(0, 0)), m_secondPoint(moLib::CMoPoint::Make(0, 0)), m_nDragState(dragState)
{}

void CMoToolDrawDrag::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if ((button & 1) == 0 || m_pMap == nullptr)
        return;
    m_nState = m_nDragState;
    PixelToMap(x, y, m_firstPoint);
    PixelToMap(x, y, m_secondPoint);
}

void CMoToolDrawDrag::OnMouseMoveInMap(short button, short shift, long x, long y)
{
    CMoToolDraw::OnMouseMoveInMap(button, shift, x, y);
    if (!IsDragging() || m_pMap == nullptr)
        return;
    PixelToMap(x, y, m_secondPoint);
    m_pMap->RefreshTrackingLayer();
}

void CMoToolDrawDrag::OnMouseUpInMap(short /*button*/, short /*shift*/, long x, long y)
{
    if (!IsDragging() || m_pMap == nullptr)
        return;
    PixelToMap(x, y, m_secondPoint);
    // Leaving the drag state first means that a redraw set off by Commit finds IsDragging false,
    // so the line and ellipse tools draw no tracking shape over the stored one.
    m_nState = 0;
    Commit();
}
