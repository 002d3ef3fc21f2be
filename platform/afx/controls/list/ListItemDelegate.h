#pragma once
// Internal: paints the cells of a report list: the row's check box (LVS_EX_CHECKBOXES)
// and small image in column 0, the column's alignment, the selection over the whole row
// only with LVS_EX_FULLROWSELECT, grid lines with LVS_EX_GRIDLINES, and what custom draw
// asked for the row and the cell (colours of unselected cells, a font, skipping the cell).
// Qt never toggles a check box through it; the list does that itself.

#include <QStyledItemDelegate>

#include "afx/controls/list/ListViewWidget.h"

class ListItemDelegate : public QStyledItemDelegate {
public:
    explicit ListItemDelegate(ListViewWidget* list);

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    ListViewWidget* m_list;
    mutable const ListViewWidget::CellLook* m_cellLook = nullptr;  // of the cell being painted
};
