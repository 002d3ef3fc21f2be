#pragma once
// A tool bar with a tooltip combo box over one of its buttons (the data-stream bar).

#include "afx/controls/CXTipComboBox.h"
#include "afx/frames/CBCGPToolBar.h"
#include "afx/gdi/CFont.h"

class CComboBoxToolBar : public CBCGPToolBar {
    DECLARE_DYNAMIC(CComboBoxToolBar)
public:
    ~CComboBoxToolBar() override;

    // Puts the combo box over button index, shift x 20 pixels to its left; size is clamped in place.
    BOOL CreateComboBox(int index, int shift, UINT id, CSize& size, DWORD style);

    CXTipComboBox m_wndCombo;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    // The combo's font when the bar has none of its own; made on first need.
    CFont m_font;
};
