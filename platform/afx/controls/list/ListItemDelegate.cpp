/*
 * Turns a cell's data, the list's styles and the owner's custom-draw answers into the style option
 * that Qt paints from. paint asks the list for the cell's look and leaves it in m_cellLook while
 * the base class paints, because the base calls back into initStyleOption, which has no parameter
 * for it. The list also calls initStyleOption directly to measure cells; m_cellLook is null then
 * and the row's look alone is applied.
 */
#include "afx/controls/list/ListItemDelegate.h"

#include <QPainter>

#include "afx/controls/ItemImage.h"
#include "afx/window/WindowRegistry.h"

ListItemDelegate::ListItemDelegate(ListViewWidget* list) : QStyledItemDelegate(list), m_list(list) {}

void ListItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const DWORD extended = m_list->ExtendedStyle();
    const int column = index.column();
    // The base class sets this flag from the model's check-state role; it is cleared so that the
    // list's own roles decide.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QModelIndex rowIndex = index.siblingAtColumn(0);
    if (column == 0 && (extended & LVS_EX_CHECKBOXES)) {
        const int stateImage = rowIndex.data(ListViewWidget::StateImageRole).toInt();
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        // State image 2 is the ticked box; 0 and 1 both read as unticked.
        option->checkState = stateImage >= 2 ? Qt::Checked : Qt::Unchecked;
    }
    // A cell's own check value comes after the row's and overrides its tick: 0 shows an empty box,
    // 1 a ticked one, and a negative value adds no box.
    if (const QVariant cellCheck = index.data(ListViewWidget::CellCheckRole); cellCheck.isValid()) {
        if (cellCheck.toInt() >= 0)
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = cellCheck.toInt() > 0 ? Qt::Checked : Qt::Unchecked;
    }
    if (column == 0)
        afx::SetItemImage(option, m_list->ImageList(LVSIL_SMALL), rowIndex.data(ListViewWidget::ImageRole).toInt());
    // Without full-row selection only the first column shows it, and without
    // LVS_SHOWSELALWAYS only while the list has the focus.
    if ((column > 0 && !(extended & LVS_EX_FULLROWSELECT)) ||
        (!(WindowRegistry::Style(m_list) & LVS_SHOWSELALWAYS) && !m_list->hasFocus()))
        option->state &= ~QStyle::State_Selected;
    const int format = m_list->ColumnFormat(column) & LVCFMT_JUSTIFYMASK;
    const Qt::Alignment horizontal = format == LVCFMT_RIGHT    ? Qt::AlignRight
                                     : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    option->displayAlignment = horizontal | Qt::AlignVCenter;

    // Custom colours apply to unselected cells; selected ones keep the highlight.
    auto apply = [&](const ListViewWidget::CellLook& look) {
        // The font is set before the selection test, so selected cells get it too.
        if (look.font)
            option->font = *look.font;
        if (option->state & QStyle::State_Selected)
            return;
        if (look.text.isValid())
            option->palette.setColor(QPalette::Text, look.text);
        if (look.back.isValid())
            option->backgroundBrush = look.back;
    };
    // The row's look goes first so that whatever the cell sets wins and the rest is inherited.
    // Both must follow the clearing of State_Selected above, since apply tests it.
    apply(m_list->RowLook());
    if (m_cellLook)
        apply(*m_cellLook);
}

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ListViewWidget::CellLook look;
    if (m_list->WantsSubItemDraw()) {
        // The option's rectangle is in viewport coordinates, but the owner is asked in client
        // coordinates.
        const QRect client = option.rect.translated(m_list->viewport()->pos());
        look = m_list->AskCellLook(painter, index.row(), index.column(), client);
    }
    if (!look.skip) {
        m_cellLook = &look;
        QStyledItemDelegate::paint(painter, option, index);
        // The pointer refers to a local variable, so it must not outlive this call.
        m_cellLook = nullptr;
    }
    // Grid lines come last, over the cell's background, and are drawn for a skipped cell as well.
    // Drawing just the bottom and right edges gives neighbouring cells one shared line.
    if (m_list->ExtendedStyle() & LVS_EX_GRIDLINES) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
}

bool ListItemDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    return false;
}
