#pragma once
// Internal: a radio button that behaves like the system's. An automatic one checks
// itself and clears the other buttons of its group when clicked; a plain one only
// reports the click. Setting a button's check never touches the others.
//
// A group runs from a control with WS_GROUP up to the next control with WS_GROUP,
// among the siblings in the order they were made (the dialog template's order).

#include <QRadioButton>
#include <vector>

namespace afx {

class RadioButtonWidget : public QRadioButton {
public:
    RadioButtonWidget(bool automatic, QWidget* parent);

    // The radio buttons of the group the widget belongs to, in order.
    static std::vector<QAbstractButton*> Group(QWidget* member);

protected:
    void nextCheckState() override;

private:
    bool m_automatic;
};

}  // namespace afx
