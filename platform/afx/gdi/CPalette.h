#pragma once
// A logical palette: the colour entries of an indexed image, kept for code that selects them
// into a DC. Surfaces are true colour, so drawing never goes through a palette.

#include "afx/gdi/CGdiObject.h"
#include "afx/gdi/DibTypes.h"

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;

    // FALSE for a null palette or one without entries.
    BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
    [[nodiscard]] int GetEntryCount() const;
    // Copies up to nCount entries from nStartIndex on; the number copied.
    UINT GetPaletteEntries(UINT nStartIndex, UINT nCount, LPPALETTEENTRY lpPaletteColors) const;
    static CPalette* FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return m_hObject; }
};
