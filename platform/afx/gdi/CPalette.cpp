/*
 * Stores a copy of a logical palette's entries in a GDI object and reads them back by range.
 */
#include "afx/gdi/CPalette.h"

#include "afx/gdi/GdiObjectData.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette)
{
    if (!lpLogPalette || lpLogPalette->palNumEntries == 0)
        return FALSE;
    auto* data = new GdiObjectTag(GdiKind::Palette);
    // The entries are copied, so the caller may free its LOGPALETTE afterwards.
    data->palette.assign(lpLogPalette->palPalEntry, lpLogPalette->palPalEntry + lpLogPalette->palNumEntries);
    return Adopt(data);
}

int CPalette::GetEntryCount() const
{
    return m_hObject ? static_cast<int>(m_hObject->palette.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nCount, LPPALETTEENTRY lpPaletteColors) const
{
    if (!m_hObject || !lpPaletteColors || nStartIndex >= m_hObject->palette.size())
        return 0;
    // The start index was checked above, so the subtraction cannot wrap. With 256 entries, asking
    // for 10 from 250 copies 6.
    const UINT copied = std::min<UINT>(nCount, static_cast<UINT>(m_hObject->palette.size()) - nStartIndex);
    std::copy_n(m_hObject->palette.begin() + nStartIndex, copied, lpPaletteColors);
    return copied;
}

CPalette* CPalette::FromHandle(HPALETTE hPalette)
{
    // The kind is checked before the cast; a handle of another kind is looked up as null.
    return static_cast<CPalette*>(
        CGdiObject::FromHandle(hPalette && hPalette->kind == GdiKind::Palette ? hPalette : nullptr));
}
