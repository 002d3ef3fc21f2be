#pragma once
// The style dialog of a layer: the font dialog (marker font, size, colour) with a list of the
// font's symbols below it.

#include "afx/core/CString.h"
#include "afx/dialogs/CFontDialog.h"
#include "legend/CSymbolCombo.h"

class CMapLayerSetting;

class CStyleSetting : public CFontDialog {
public:
    CStyleSetting(LOGFONT* font, DWORD flags, CDC* printer, CWnd* parent);

    void SetLayerSetting(CMapLayerSetting* setting) { m_pSetting = setting; }

    // The decimal code of the chosen symbol and the chosen font name, read after IDOK.
    CString m_strSymbol;
    CString m_strFontName;

    static constexpr UINT kSymbolComboId = 74565;

protected:
    void OnOK() override;
    BOOL OnInitDialog() override;
    afx_msg void OnFontNameChanged();
    // The symbol list closed up: the dialog is painted again.
    afx_msg void OnSymbolCloseUp();
    DECLARE_MESSAGE_MAP()

private:
    CSymbolCombo m_comboSymbol;
    CMapLayerSetting* m_pSetting = nullptr;
};
