/*
 * Adjusts the style option of a tree row before Qt paints or measures it, reading item roles and
 * the state of the owning TreeViewWidget. The widget also calls initStyleOption for its hit tests,
 * so what is painted and what can be clicked come from the same option.
 */
#include "afx/controls/tree/TreeItemDelegate.h"

#include "afx/controls/ItemImage.h"
#include "afx/controls/tree/TreeViewWidget.h"
#include "afx/window/WindowRegistry.h"

TreeItemDelegate::TreeItemDelegate(TreeViewWidget* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

void TreeItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const int stateImage = index.data(StateImageRole).toInt();
    if (m_tree->HasCheckBoxes() && stateImage > 0) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = stateImage >= 2 ? Qt::Checked : Qt::Unchecked;
    }
    // Without TVS_SHOWSELALWAYS the selection shows only while the tree has the focus.
    if (!(WindowRegistry::Style(m_tree) & TVS_SHOWSELALWAYS) && !m_tree->hasFocus())
        option->state &= ~QStyle::State_Selected;
    // Read after the focus test and before the drop highlight is added, so a selection hidden for
    // lack of focus and a mere drop target both show the normal image.
    const bool selected = option->state & QStyle::State_Selected;
    afx::SetItemImage(option, m_tree->ImageList(TVSIL_NORMAL),
                      index.data(selected ? SelectedImageRole : ImageRole).toInt());
    QTreeWidgetItem* item = m_tree->itemFromIndex(index);
    if (item && item == m_tree->DropHilite())
        option->state |= QStyle::State_Selected;
    // Set only while TreeViewWidget::drawRow paints a custom-drawn row. The highlight colours
    // change too, so the owner's choice also holds on a selected row.
    if (const auto* colours = m_tree->m_rowColours) {
        if (colours->text.isValid()) {
            option->palette.setColor(QPalette::Text, colours->text);
            option->palette.setColor(QPalette::HighlightedText, colours->text);
        }
        if (colours->back.isValid()) {
            option->backgroundBrush = colours->back;
            option->palette.setColor(QPalette::Highlight, colours->back);
        }
    }
}

QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int rows = std::max(1, index.data(IntegralRole).toInt());
    size.setHeight(m_tree->StandardRowHeight() * rows);
    return size;
}

bool TreeItemDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    return false;
}
