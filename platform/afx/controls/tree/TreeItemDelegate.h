#pragma once
// Internal: paints the items of a tree control as the tree's state says: the check box
// from the item's state image, the normal image from the tree's image list (room for it
// is kept on every item while a list is set), the drop highlight as a selection, the
// custom-draw colours of the row being drawn, and rows of one or more standard heights.
// Qt never toggles a check box through it; the tree does that itself.

#include <QStyledItemDelegate>

class TreeViewWidget;

class TreeItemDelegate : public QStyledItemDelegate {
public:
    explicit TreeItemDelegate(TreeViewWidget* tree);

    // Item roles of the tree's items.
    static constexpr int DataRole = Qt::UserRole + 1;  // LPARAM
    static constexpr int ImageRole = Qt::UserRole + 2;  // normal image index
    static constexpr int SelectedImageRole = Qt::UserRole + 3;  // image index while selected
    static constexpr int StateImageRole = Qt::UserRole + 4;  // 0 none, 1 unticked, 2 ticked
    static constexpr int IntegralRole = Qt::UserRole + 5;  // row height in standard rows

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TreeViewWidget* m_tree;
};
