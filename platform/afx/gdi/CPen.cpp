/*
 * Creates pens as GDI objects holding a LOGPEN; both creation paths meet in CreatePenIndirect.
 */
#include "afx/gdi/CPen.h"

#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiObjectData.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The result is dropped here, so a rejected style shows only as a null m_hObject.
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    const LOGPEN pen{static_cast<UINT>(nPenStyle), POINT{nWidth, 0}, crColor};
    return CreatePenIndirect(&pen);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen)
{
    // Only the bits under PS_STYLE_MASK are range-checked; other style bits are stored as given.
    if (!lpLogPen || (lpLogPen->lopnStyle & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return FALSE;
    auto* data = new GdiObjectTag(GdiKind::Pen);
    data->pen = *lpLogPen;
    return Adopt(data);
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(static_cast<int>(sizeof(LOGPEN)), pLogPen);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return static_cast<CPen*>(CGdiObject::FromHandle(hPen && hPen->kind == GdiKind::Pen ? hPen : nullptr));
}
