#pragma once
// The symbol list of the style dialog: the character codes of a symbol font offered as symbols,
// each drawn as its character in that font.

#include "afx/controls/CComboBox.h"
#include "afx/core/CString.h"

class CSymbolCombo : public CComboBox {
public:
    void SetFontName(const CString& fontName) { m_strFontName = fontName; }
    [[nodiscard]] const CString& GetFontName() const { return m_strFontName; }
    // The entries "33" to "63".
    void FillSymbols();
    // The entry's character in the font; without a font name, its number.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    CString m_strFontName;
};
