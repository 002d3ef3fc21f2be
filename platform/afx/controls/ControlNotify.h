#pragma once
// Internal: WM_NOTIFY from a common control (list, tree, header) to its parent window.
// The parent offers it back to the control first (reflection), as the window core does.
// Only a parent with a window object hears it; without one the answer is 0.

#include "afx/core/Messages.h"

class QWidget;

namespace afx {

// Fills the header's sender fields (window, control id, code) and sends the record.
LRESULT SendControlNotify(QWidget* control, NMHDR& header, UINT code);

}  // namespace afx
