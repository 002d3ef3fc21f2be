/*
 * Completes a WM_NOTIFY header and sends it synchronously to the control's parent. The caller's
 * record is passed by address, so changes the parent makes to it are visible on return.
 */
#include "afx/controls/ControlNotify.h"

#include <QWidget>

#include "afx/window/CWnd.h"
#include "afx/window/WindowRegistry.h"

namespace afx {

LRESULT SendControlNotify(QWidget* control, NMHDR& header, UINT code)
{
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(WindowRegistry::ControlId(control));
    header.code = code;
    CWnd* parent = CWnd::FromHandle(control->parentWidget());
    if (!parent)
        return 0;
    return parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace afx
