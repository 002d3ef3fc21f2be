#pragma once
// A DC on a window's client area outside its paint handler (see WindowSurface.h for how
// what it draws reaches the screen and what it reads).

#include "afx/gdi/CDC.h"

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};
