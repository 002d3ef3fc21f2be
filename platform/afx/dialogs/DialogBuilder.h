#pragma once
// Makes the controls of a dialog template on a widget (a dialog, or a form view's page):
// each control at its rectangle converted from dialog units, in template (tab) order.

#include "afx/dialogs/DialogUnits.h"

class QWidget;

namespace afx {

void BuildDialogControls(const DialogTemplate& dialog, const DialogUnits& units, QWidget* parent);

}  // namespace afx
