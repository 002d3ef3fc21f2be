/*
 * Turns accept and reject into a button's WM_COMMAND for the attached CWnd; QDialog's versions are
 * not called, so closing is left to the command's handler.
 */
#include "afx/dialogs/DialogWidget.h"

#include "afx/core/Constants.h"
#include "afx/window/CWnd.h"

namespace afx {

void DialogWidget::accept()
{
    SendCommand(IDOK);
}

void DialogWidget::reject()
{
    SendCommand(IDCANCEL);
}

void DialogWidget::SendCommand(int id)
{
    CWnd* dialog = CWnd::FromHandlePermanent(this);
    if (!dialog)
        return;
    // The command is sent even without such a button, with a null handle.
    CWnd* button = dialog->GetDlgItem(id);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(BN_CLICKED)),
                        reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
}

}  // namespace afx
