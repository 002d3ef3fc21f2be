#pragma once
// The symbol list of the style dialog: the character codes of a symbol font offered as symbols.

#include "afx/controls/CComboBox.h"
#include "afx/core/CString.h"

class CSymbolCombo : public CComboBox {
public:
    void SetFontName(const CString& fontName) { m_strFontName = fontName; }
    [[nodiscard]] const CString& GetFontName() const { return m_strFontName; }
    // The entries "33" to "63".
    void FillSymbols();

private:
    CString m_strFontName;
};
