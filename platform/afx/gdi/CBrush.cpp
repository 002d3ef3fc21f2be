/*
 * Makes solid, hatched and system-colour brushes. NewBrush allocates the brush record; the CBrush
 * methods hand it to Adopt, while the free functions return the bare handle. A refused style,
 * hatch or index shows as FALSE or a null handle.
 */
#include "afx/gdi/CBrush.h"

#include <array>

#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/SysColors.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

namespace {

HBRUSH NewBrush(UINT style, COLORREF color, int hatch)
{
    // A hatch index outside the HS_* range gives null before anything is allocated, so callers
    // that pass one through must test the result.
    if (style == BS_HATCHED && (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS))
        return nullptr;
    auto* data = new GdiObjectTag(GdiKind::Brush);
    data->brush = LOGBRUSH{style, color, static_cast<UINT_PTR>(hatch)};
    return data;
}

}  // namespace

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Adopt(NewBrush(BS_SOLID, crColor, 0));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    HBRUSH brush = NewBrush(BS_HATCHED, crColor, nIndex);
    return brush ? Adopt(brush) : FALSE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    // Styles are numbered up to BS_HATCHED, so solid, null and hatched brushes pass and pattern
    // styles are refused.
    if (!lpLogBrush || lpLogBrush->lbStyle > BS_HATCHED)
        return FALSE;
    HBRUSH brush = NewBrush(lpLogBrush->lbStyle, lpLogBrush->lbColor, static_cast<int>(lpLogBrush->lbHatch));
    return brush ? Adopt(brush) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return CreateSolidBrush(GetSysColor(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(static_cast<int>(sizeof(LOGBRUSH)), pLogBrush);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    // A handle of another kind is looked up as null, because the static_cast itself checks
    // nothing.
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush && hBrush->kind == GdiKind::Brush ? hBrush : nullptr));
}

HBRUSH CreateSolidBrush(COLORREF crColor)
{
    return NewBrush(BS_SOLID, crColor, 0);
}

HBRUSH GetSysColorBrush(int nIndex)
{
    // One shared brush per system colour, made on first use with the palette of that time.
    static std::array<HBRUSH, COLOR_INFOBK + 1> brushes{};
    if (nIndex < 0 || nIndex > COLOR_INFOBK)
        return nullptr;
    // The reference stores a new brush in the table, so a second call with the same index returns
    // the same handle.
    HBRUSH& brush = brushes[static_cast<std::size_t>(nIndex)];
    if (!brush) {
        brush = NewBrush(BS_SOLID, GetSysColor(nIndex), 0);
        brush->stock = true;
    }
    return brush;
}
