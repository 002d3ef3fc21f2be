#pragma once
// Internal: a check box that behaves like the system's. An automatic one toggles when
// clicked (a three-state one through unchecked, checked, indeterminate); a plain one
// only reports the click and leaves the check to the code.

#include <QCheckBox>

#include "afx/core/Types.h"

namespace afx {

class CheckBoxWidget : public QCheckBox {
public:
    // buttonType: BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE or BS_AUTO3STATE.
    CheckBoxWidget(DWORD buttonType, QWidget* parent);

protected:
    void nextCheckState() override;

private:
    bool m_automatic;
};

}  // namespace afx
