/*
 * Decides what a click does to the check mark, from the button type given at construction.
 */
#include "afx/controls/CheckBoxWidget.h"

#include "afx/core/Constants.h"

namespace afx {

CheckBoxWidget::CheckBoxWidget(DWORD buttonType, QWidget* parent)
    : QCheckBox(parent), m_automatic(buttonType == BS_AUTOCHECKBOX || buttonType == BS_AUTO3STATE)
{
    setTristate(buttonType == BS_3STATE || buttonType == BS_AUTO3STATE);
}

void CheckBoxWidget::nextCheckState()
{
    // Returning without a change keeps the mark as it was; QCheckBox still emits clicked, so the
    // code can react.
    if (!m_automatic)
        return;
    if (!isTristate()) {
        setChecked(!isChecked());
        return;
    }
    switch (checkState()) {
    case Qt::Unchecked: setCheckState(Qt::Checked); break;
    case Qt::Checked: setCheckState(Qt::PartiallyChecked); break;
    default: setCheckState(Qt::Unchecked); break;
    }
}

}  // namespace afx
