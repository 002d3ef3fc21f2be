/*
 * Adds to QComboBox the open and close signals, the loss of the selection on typing and painting
 * by the owner. One flag, set in showPopup and cleared in hidePopup, pairs the signals, so
 * repeated calls emit each of them once per opening.
 */
#include "afx/controls/ComboBoxWidget.h"

#include <QLineEdit>
#include <QStylePainter>

#include "afx/controls/ComboOwnerDraw.h"
#include "afx/controls/OwnerDraw.h"

namespace afx {

void ComboBoxWidget::SetEditable(bool editable)
{
    setEditable(editable);
    QLineEdit* edit = lineEdit();
    if (!edit)
        return;
    setCompleter(nullptr);
    // textEdited fires for the user's typing and not for setText, so putting the text back below
    // does not come in here again.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        if (currentIndex() < 0)
            return;
        // setCurrentIndex(-1) clears the edit field, so the text and the cursor are saved first
        // and put back after.
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        setCurrentIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    });
}

void ComboBoxWidget::SetOwnerDraw()
{
    m_ownerDraw = true;
    setItemDelegate(new ComboItemDelegate(*this));
}

void ComboBoxWidget::paintEvent(QPaintEvent* event)
{
    if (!m_ownerDraw || isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // The frame and the arrow as the style draws them; the selected item as its owner does.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0);
    DrawComboItem(*this, painter, currentIndex(), field, state);
}

void ComboBoxWidget::showPopup()
{
    if (m_droppedDown)
        return;
    // Emitted before the list is shown, so that a handler can still change the items.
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
