#pragma once
// Test hooks for dialogs, so that every dialog runs headless.
//
// With a modal driver set, CDialog::DoModal shows the initialised dialog without a
// modal loop and hands it to the driver; the driver acts on the controls with the
// helpers below, which go through the widgets as a user's actions do and so send the
// same notifications. When the driver returns without the dialog having ended,
// DoModal ends it with IDCANCEL.

#include <functional>

#include "afx/core/Types.h"

class CDialog;
class CWnd;

namespace afx::testing {

using ModalDriver = std::function<void(CDialog&)>;

// An empty driver runs dialogs modally again.
void SetModalDriver(ModalDriver driver);
const ModalDriver& CurrentModalDriver();

// Gives an edit or an editable combo box the focus, selects its text and types text
// over it, one key at a time (an empty text deletes it). FALSE for other controls.
BOOL TypeText(CWnd* control, LPCTSTR text);
// Clicks a button of the dialog, moving the focus to it first. FALSE when there is
// no such button or it is disabled.
BOOL PressButton(CDialog& dialog, int nID);
// Picks an item of a combo box from its list: drops the list down, chooses, closes it.
BOOL SelectComboItem(CWnd* combo, int index);
// Presses and releases a key (VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE) in the control
// that has the focus, or in the dialog when none of its controls has it.
void PressKey(CDialog& dialog, UINT vk);

}  // namespace afx::testing
