#pragma once
// Internal: the combo box widget, which tells when its list drops down and closes up
// (QComboBox has no signals for that) and, when owner-drawn, lets its combo box object draw the
// items.

#include <QComboBox>

namespace afx {

class ComboBoxWidget : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // Editable for drop-down and simple combo boxes. Typing in the edit field leaves no
    // item selected, as in the system's combo boxes, and nothing completes on its own.
    void SetEditable(bool editable);

    // The list's items and the selection field are drawn by the combo box object's DrawItem
    // (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE).
    void SetOwnerDraw();

    void showPopup() override;
    void hidePopup() override;
    bool IsDroppedDown() const { return m_droppedDown; }

protected:
    void paintEvent(QPaintEvent* event) override;

signals:
    void droppingDown();
    void closedUp();

private:
    bool m_droppedDown = false;
    bool m_ownerDraw = false;
};

}  // namespace afx
