#include "afx/controls/ComboBoxWidget.h"

#include <QLineEdit>

namespace afx {

void ComboBoxWidget::SetEditable(bool editable)
{
    setEditable(editable);
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    setCompleter(nullptr);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        if (currentIndex() < 0)
            return;
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        setCurrentIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    });
}

void ComboBoxWidget::showPopup()
{
    if (m_droppedDown)
        return;
    emit droppingDown();
    m_droppedDown = true;
    QComboBox::showPopup();
}

void ComboBoxWidget::hidePopup()
{
    QComboBox::hidePopup();
    if (!m_droppedDown)
        return;
    m_droppedDown = false;
    emit closedUp();
}

}  // namespace afx
