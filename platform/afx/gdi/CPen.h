#pragma once
// A pen: style (PS_*), width in logical units and colour.

#include "afx/gdi/CGdiObject.h"

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
    static CPen* FromHandle(HPEN hPen);
    operator HPEN() const { return m_hObject; }
};
