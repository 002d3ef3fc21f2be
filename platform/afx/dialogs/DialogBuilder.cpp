/*
 * Turns a template into child widgets of parent one at a time, since Qt's default tab order
 * follows their creation order.
 */
#include "afx/dialogs/DialogBuilder.h"

#include <QWidget>

#include "afx/controls/ControlFactory.h"

namespace afx {

void BuildDialogControls(const DialogTemplate& dialog, const DialogUnits& units, QWidget* parent)
{
    for (const DialogControl& control : dialog.controls) {
        QWidget* widget = CreateControlWidget(control, parent);
        PlaceControlWidget(widget, units.ToPixels(control.rect));
    }
}

}  // namespace afx
