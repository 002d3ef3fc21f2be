/*
 * Keeps one scroll offset and moves the device origin by it. SetScrollSizes and the wheel handler
 * both go through ScrollToPosition, which clamps the offset and requests a repaint; OnPrepareDC
 * then applies it before OnDraw runs.
 */
#include "afx/frames/CScrollView.h"

#include "afx/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalSize = sizeTotal;
    // A size of 0 by 0 falls back to a tenth of the next larger one: a total height of 2000 gives
    // a page of 200 and a line of 20.
    m_pageSize = sizePage.cx || sizePage.cy ? CSize(sizePage) : CSize(sizeTotal.cx / 10, sizeTotal.cy / 10);
    m_lineSize = sizeLine.cx || sizeLine.cy ? CSize(sizeLine) : CSize(m_pageSize.cx / 10, m_pageSize.cy / 10);
    ScrollToPosition(m_scrollPosition);
}

void CScrollView::ScrollToPosition(POINT pt)
{
    CRect client;
    GetClientRect(&client);
    const int maxX = std::max(0, static_cast<int>(m_totalSize.cx) - client.Width());
    const int maxY = std::max(0, static_cast<int>(m_totalSize.cy) - client.Height());
    m_scrollPosition = CPoint(std::clamp(static_cast<int>(pt.x), 0, maxX), std::clamp(static_cast<int>(pt.y), 0, maxY));
    Invalidate();
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC && !pDC->IsPrinting())
        pDC->SetViewportOrg(-m_scrollPosition.x, -m_scrollPosition.y);
    CView::OnPrepareDC(pDC, pInfo);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One notch scrolls three lines, as the system's default wheel setting does.
    if (m_totalSize.cy <= 0)
        return FALSE;
    // A line of 20 and a delta of 120 give 60; a positive delta lowers y, hence the subtraction
    // below.
    const int step = std::max(1, static_cast<int>(m_lineSize.cy)) * 3 * zDelta / 120;
    const CPoint before = m_scrollPosition;
    ScrollToPosition(CPoint(m_scrollPosition.x, m_scrollPosition.y - step));
    return before != m_scrollPosition;
}
