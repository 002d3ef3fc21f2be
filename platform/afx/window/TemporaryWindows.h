#pragma once
// Internal: the window object CWnd::FromHandle makes for a widget that has none: of the
// control class the widget is (CEdit, CButton, CStatic, CComboBox, CListBox), else a
// plain CWnd, so that the code's `(CComboBox*)GetDlgItem(id)` holds a real CComboBox.

#include "afx/core/Types.h"

class CWnd;

namespace afx {

CWnd* NewTemporaryWindow(HWND widget);

}  // namespace afx
