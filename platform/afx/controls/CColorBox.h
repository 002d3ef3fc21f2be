#pragma once
// A colour-picker button: shows its colour as a swatch and, when clicked, lets the user
// choose another with the colour dialog (CColorDialog, whose test hook scripts the
// choice) before the parent hears BN_CLICKED, so the parent's handler reads the new
// colour with GetColor. Colours are OLE colours. The colour lives in the widget.

#include "afx/controls/CButton.h"

class CColorBox : public CButton {
    DECLARE_DYNAMIC(CColorBox)
public:
    CColorBox();
    ~CColorBox() override;

    COLORREF GetColor() const;
    void SetColor(COLORREF color);

protected:
    afx_msg BOOL OnClicked();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void PreSubclassWindow() override;

    DECLARE_MESSAGE_MAP()

private:
    void ShowSwatch();
};
