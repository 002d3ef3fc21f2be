#pragma once
// A DC on a whole window outside its paint handler. Our windows have no non-client area
// of their own (Qt draws frames), so it covers the same surface as CClientDC.

#include "afx/gdi/CClientDC.h"

class CWindowDC : public CClientDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
};
