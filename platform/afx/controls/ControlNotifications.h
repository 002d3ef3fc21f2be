#pragma once
// Internal: the user actions on control widgets as WM_COMMAND notifications to the
// parent window, as the system's controls send them:
//
//   edit    EN_SETFOCUS, EN_KILLFOCUS, EN_UPDATE + EN_CHANGE on every text change
//           (typing and SetWindowText alike)
//   button  BN_CLICKED
//   combo   CBN_SELCHANGE + CBN_SELENDOK when the user picks an item (never for
//           SetCurSel), CBN_EDITUPDATE + CBN_EDITCHANGE when the user types,
//           CBN_DROPDOWN, CBN_CLOSEUP, CBN_SETFOCUS, CBN_KILLFOCUS
//   list    LBN_SELCHANGE on the user's selection, LBN_DBLCLK (with LBS_NOTIFY)
//
// Only a parent with a window object hears them.

#include "afx/resources/ResourceTables.h"

class QWidget;

namespace afx {

void WireControlNotifications(QWidget* control, ControlKind kind, DWORD style);

// Sends WM_COMMAND(MAKEWPARAM(id, code), control) to the control's parent window.
void NotifyParent(QWidget* control, int code);

}  // namespace afx
