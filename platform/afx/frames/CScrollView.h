#pragma once
// A view over a logical area larger than its window: keeps the scroll position and
// shifts the device origin for drawing.

#include "afx/frames/CView.h"
#include "afx/gdi/GdiConstants.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = SIZE{0, 0},
                        const SIZE& sizeLine = SIZE{0, 0});
    CSize GetTotalSize() const { return m_totalSize; }
    CPoint GetScrollPosition() const { return m_scrollPosition; }
    void ScrollToPosition(POINT pt);
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    int m_nMapMode = MM_TEXT;
    CSize m_totalSize;
    CSize m_pageSize;
    CSize m_lineSize;
    CPoint m_scrollPosition;
};
