/*
 * Fills a combo box with character codes and paints each entry as its glyph in a chosen font. The
 * entries stay decimal text, so the chosen one can be read back as a number, and only the painting
 * turns the number into a character.
 */
#include "legend/CSymbolCombo.h"

#include "afx/gdi/CDC.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/SysColors.h"

#include <cstdlib>

namespace {
constexpr int kFirstSymbol = 33;
constexpr int kLastSymbol = 63;
constexpr int kSymbolHeight = 12;
}  // namespace

void CSymbolCombo::FillSymbols()
{
    // Emptying the list first keeps a second call from doubling the entries.
    ResetContent();
    for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
        CString text;
        text.Format("%d", code);
        AddString(text);
    }
}

void CSymbolCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc)
        return;
    CRect rect(lpDrawItemStruct->rcItem);
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&rect);
    const int saved = dc->SaveDC();
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        dc->FillSolidRect(&rect, GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    else {
        dc->FillSolidRect(&rect, dc->GetBkColor());
    }
    dc->SetBkMode(TRANSPARENT);
    CString text;
    GetLBText(static_cast<int>(lpDrawItemStruct->itemID), text);
    CFont font;
    if (!m_strFontName.IsEmpty() && font.CreateFont(kSymbolHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                                    0, FF_SWISS, m_strFontName)) {
        dc->SelectObject(&font);
        // The entry "35" is painted as "#", the character with code 35, in the chosen font.
        text.Format("%c", std::atoi(text));
    }
    dc->TextOut(rect.left, rect.top, text);
    // Also takes the font out of the DC before its destructor runs.
    dc->RestoreDC(saved);
}
