#pragma once
// A brush: solid, hatched (HS_*) or null.

#include "afx/gdi/CGdiObject.h"

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreateSysColorBrush(int nIndex);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
    static CBrush* FromHandle(HBRUSH hBrush);
    operator HBRUSH() const { return m_hObject; }
};

HBRUSH CreateSolidBrush(COLORREF crColor);
// A brush of a system colour, owned by the system (never deleted).
HBRUSH GetSysColorBrush(int nIndex);
