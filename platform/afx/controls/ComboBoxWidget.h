#pragma once
// Internal: the combo box widget, which tells when its list drops down and closes up
// (QComboBox has no signals for that).

#include <QComboBox>

namespace afx {

class ComboBoxWidget : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // Editable for drop-down and simple combo boxes. Typing in the edit field leaves no
    // item selected, as in the system's combo boxes, and nothing completes on its own.
    void SetEditable(bool editable);

    void showPopup() override;
    void hidePopup() override;
    bool IsDroppedDown() const { return m_droppedDown; }

signals:
    void droppingDown();
    void closedUp();

private:
    bool m_droppedDown = false;
};

}  // namespace afx
