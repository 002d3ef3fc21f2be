#pragma once
// Internal: owner drawing of a combo box. Its list's items and its selection field are drawn by
// the combo box object's DrawItem with the owner-draw record, as the system's owner-drawn combo
// boxes are.

#include <QRect>
#include <QStyledItemDelegate>

#include "afx/core/Types.h"

class QComboBox;
class QPainter;

namespace afx {

// The item at row of the combo box, drawn into rect with the owner-draw state; FALSE when no
// combo box object owns the widget (nothing is drawn then).
bool DrawComboItem(QComboBox& combo, QPainter& painter, int row, const QRect& rect, UINT state);

// The delegate of an owner-drawn combo box's list.
class ComboItemDelegate : public QStyledItemDelegate {
public:
    explicit ComboItemDelegate(QComboBox& combo);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QComboBox& m_combo;
};

}  // namespace afx
