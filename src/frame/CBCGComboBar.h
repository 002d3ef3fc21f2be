#pragma once
// A tool bar that can carry a combo box over one of its buttons (the zone bar).

#include "afx/controls/CComboBox.h"
#include "afx/frames/CBCGPToolBar.h"

class CBCGComboBar : public CBCGPToolBar {
    DECLARE_DYNAMIC(CBCGComboBar)
public:
    ~CBCGComboBar() override;

    // Puts the combo box over button index; size is clamped in place (cy is the dropped height).
    BOOL CreateComboBox(int index, UINT id, CSize& size, DWORD style);

    // The combo box; its window exists only after CreateComboBox.
    CComboBox m_wndCombo;

protected:
    DECLARE_MESSAGE_MAP()
};
