/*
 * Turns one item of a combo box into a DRAWITEMSTRUCT and passes it to the CComboBox registered
 * for the widget. The delegate does this for the rows of the list, translating Qt's state flags to
 * ODS_* bits, and falls back to Qt's own drawing when no such object is found.
 */
#include "afx/controls/ComboOwnerDraw.h"

#include <QComboBox>
#include <QPainter>

#include "afx/controls/CComboBox.h"
#include "afx/controls/OwnerDraw.h"
#include "afx/gdi/CDC.h"
#include "afx/window/WindowRegistry.h"

namespace afx {

bool DrawComboItem(QComboBox& combo, QPainter& painter, int row, const QRect& rect, UINT state)
{
    auto* ctrl = dynamic_cast<CComboBox*>(WindowRegistry::Permanent(&combo));
    if (!ctrl)
        return false;
    painter.save();
    std::unique_ptr<CDC> dc = CDC::FromPainter(&painter);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(WindowRegistry::ControlId(&combo));
    item.itemID = static_cast<UINT>(row);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = &combo;
    item.hDC = dc->GetSafeHdc();
    // A RECT's right and bottom edges are exclusive, while QRect::right() is left + width - 1:
    // left 10 and width 20 must give 30, not 29.
    item.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    item.itemData = static_cast<UINT_PTR>(combo.itemData(row, Qt::UserRole).toULongLong());
    ctrl->DrawItem(&item);
    // The device context works on this painter, so it goes before restore() brings back the saved
    // state.
    dc.reset();
    painter.restore();
    return true;
}

ComboItemDelegate::ComboItemDelegate(QComboBox& combo) : QStyledItemDelegate(&combo), m_combo(combo) {}

void ComboItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    if (!DrawComboItem(m_combo, *painter, index.row(), option.rect, state))
        QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace afx
