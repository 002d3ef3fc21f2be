#pragma once
// The DC of a window's WM_PAINT handler: paints on the window's widget inside the paint
// event that delivered WM_PAINT. Made outside a paint it draws nothing.

#include "afx/gdi/CDC.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{0, 0, 0, 0};
};

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};
