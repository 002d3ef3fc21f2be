/*
 * Makes a QTreeWidget act as a report list that tells its owner about events through notification
 * records. State changes made through Qt's selection signals or SetState meet in
 * NotifyStateChanges, which compares a row with the state last reported for it and sends the
 * differences. Painting goes from paintEvent through drawRow to the item delegate, and the owner's
 * answer at one stage, kept in a member, steers the next. Positions given to the owner are in
 * client coordinates, while Qt's item views work in viewport coordinates, so they are converted on
 * the way in and out.
 */
#include "afx/controls/list/ListViewWidget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <utility>

#include "afx/controls/ControlFactory.h"
#include "afx/controls/ControlNotify.h"
#include "afx/controls/list/ListHeaderView.h"
#include "afx/controls/list/ListItemDelegate.h"
#include "afx/core/Constants.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiQt.h"
#include "afx/window/InputTranslation.h"

namespace {

RECT ToRect(const QRect& r)
{
    // Right and bottom are computed from the size because RECT excludes them: a QRect at 0 with
    // width 100 gives right 100, where r.right() is 99.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

ListViewWidget::ListViewWidget(DWORD style, QWidget* parent) : QTreeWidget(parent)
{
    // The header is replaced before anything else, since the header settings and the click
    // connection below belong to the header object installed at that moment.
    setHeader(new ListHeaderView(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // A QTreeWidget starts with one column. InsertColumn counts on columnCount() and the size of
    // m_formats being equal, so both start at zero.
    setColumnCount(0);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::ExtendedSelection);
    setItemDelegate(new ListItemDelegate(this));
    setHeaderHidden(style & LVS_NOCOLUMNHEADER);
    if (!(style & WS_BORDER))
        setFrameShape(QFrame::NoFrame);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        NMLISTVIEW record{};
        // A column click concerns no row, which -1 says; the zero left by the braces would mean
        // the first row.
        record.iItem = -1;
        record.iSubItem = column;
        afx::SendControlNotify(this, record.hdr, LVN_COLUMNCLICK);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                QList<QTreeWidgetItem*> items;
                // Deselected rows go first, so the owner hears of the old selection ending before
                // the new one begins. A selected row brings one index per column, and the test for
                // column 0 keeps one of them.
                for (const QItemSelection* part : {&deselected, &selected}) {
                    for (const QModelIndex& index : part->indexes()) {
                        if (index.column() == 0)
                            items.push_back(itemFromIndex(index));
                    }
                }
                NotifyStateChanges(items);
            });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        // Moving the focus changes the state of both rows. Either pointer may be null; RowOf turns
        // that into -1 and the row is skipped.
        NotifyStateChanges({previous, current});
    });
}

QWidget* CreateListViewWidget(DWORD style, QWidget* parent)
{
    return new ListViewWidget(style, parent);
}

// Report lists in dialog templates get this widget.
[[maybe_unused]] const bool g_listMakerRegistered = [] {
    // The variable exists for the sake of its initialiser, which registers the maker while the
    // program's globals are being set up.
    afx::RegisterControlWidgetMaker(
        afx::ControlKind::ReportList,
        [](const afx::DialogControl& control, QWidget* parent) { return CreateListViewWidget(control.style, parent); });
    return true;
}();

// ---- columns ------------------------------------------------------------------------------

int ListViewWidget::ColumnFormat(int column) const
{
    // An index outside the list reads as left-aligned, so callers need not check it first.
    return column >= 0 && column < m_formats.size() ? m_formats[column] : LVCFMT_LEFT;
}

void ListViewWidget::SetColumnFormat(int column, int format)
{
    // The limit is m_formats, not columnCount(), so a new column needs its entry there before this
    // call can do anything.
    if (column < 0 || column >= m_formats.size())
        return;
    // The whole format is kept, while just its justify bits reach the header text.
    m_formats[column] = format;
    const int justify = format & LVCFMT_JUSTIFYMASK;
    headerItem()->setTextAlignment(column, (justify == LVCFMT_RIGHT    ? Qt::AlignRight
                                            : justify == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft) |
                                               Qt::AlignVCenter);
    viewport()->update();
}

int ListViewWidget::InsertColumn(int column, const QString& heading, int format, int width)
{
    const int count = columnCount();
    // A position out of range is moved to the nearest end, and the position really used is
    // returned.
    column = std::clamp(column, 0, count);
    // setColumnCount adds columns at the right end only, so widths are noted here by old position
    // and written back shifted, as are texts and formats.
    QList<int> widths;
    for (int c = 0; c < count; ++c)
        widths.push_back(columnWidth(c));
    setColumnCount(count + 1);
    // Shift the texts of the columns at and after the new one, header included.
    QList<QTreeWidgetItem*> rows{headerItem()};
    for (int r = 0; r < topLevelItemCount(); ++r)
        rows.push_back(topLevelItem(r));
    for (QTreeWidgetItem* row : rows) {
        // Runs from right to left so that no text is overwritten before it is copied: inserting at
        // 1 among three columns, 3 takes 2, then 2 takes 1, and 1 is emptied.
        for (int c = count; c > column; --c)
            row->setText(c, row->text(c - 1));
        row->setText(column, QString());
    }
    headerItem()->setText(column, heading);
    widths.insert(column, width);
    m_formats.insert(column, LVCFMT_LEFT);
    for (int c = 0; c <= count; ++c)
        setColumnWidth(c, widths[c]);
    // Header alignment belongs to a position, not to a heading, so it is applied again for the
    // shifted columns too.
    for (int c = 0; c <= count; ++c)
        SetColumnFormat(c, m_formats[c]);
    SetColumnFormat(column, format);
    return column;
}

bool ListViewWidget::DeleteColumn(int column)
{
    const int count = columnCount();
    if (column < 0 || column >= count)
        return false;
    QList<int> widths;
    for (int c = 0; c < count; ++c)
        widths.push_back(columnWidth(c));
    QList<QTreeWidgetItem*> rows{headerItem()};
    for (int r = 0; r < topLevelItemCount(); ++r)
        rows.push_back(topLevelItem(r));
    for (QTreeWidgetItem* row : rows) {
        // Runs from left to right, the reverse of inserting: deleting 1 of four columns, 1 takes 2
        // and 2 takes 3. The leftover copy in column 3 goes when the column count shrinks.
        for (int c = column; c + 1 < count; ++c)
            row->setText(c, row->text(c + 1));
    }
    // Both lists lose their entry before the loop below, which reads them by new column numbers.
    widths.removeAt(column);
    m_formats.removeAt(column);
    setColumnCount(count - 1);
    for (int c = 0; c + 1 < count; ++c) {
        setColumnWidth(c, widths[c]);
        SetColumnFormat(c, m_formats[c]);
    }
    return true;
}

// ---- rows ---------------------------------------------------------------------------------

int ListViewWidget::RowOf(const QTreeWidgetItem* item) const
{
    // Null and child items answer -1. The cast is there because Qt's lookup takes a non-const
    // pointer, though it changes nothing.
    return item && !item->parent() ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

int ListViewWidget::InsertRow(int row, const QString& text)
{
    row = std::clamp(row, 0, topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, DataRole, QVariant::fromValue<qlonglong>(0));
    item->setData(0, ImageRole, 0);
    item->setData(0, StateImageRole, (m_extendedStyle & LVS_EX_CHECKBOXES) ? 1 : 0);
    item->setData(0, NotifiedStateRole, 0);
    insertTopLevelItem(row, item);
    // Records the starting state as already reported, so inserting does not count as a change. A
    // new row with a check box stores 0x1000, and ticking it later reports 0x1000 to 0x2000.
    item->setData(0, NotifiedStateRole, static_cast<int>(CurrentState(item)));
    return row;
}

bool ListViewWidget::DeleteRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    // Removing a selected or current row makes the selection model signal; with that blocked, the
    // owner gets no LVN_ITEMCHANGED for the removal. The view misses those signals as well, hence
    // the explicit update.
    const QSignalBlocker blocker(selectionModel());
    delete item;
    viewport()->update();
    return true;
}

void ListViewWidget::DeleteAllRows()
{
    const QSignalBlocker blocker(selectionModel());
    const QSignalBlocker selfBlocker(this);
    // clear() removes the rows but keeps the header, so the columns still match m_formats.
    clear();
    viewport()->update();
}

UINT ListViewWidget::CurrentState(QTreeWidgetItem* item) const
{
    // The state is put together afresh from the stored image index and Qt's selection and current
    // item. A ticked, selected and focused row gives 0x2000 | 0x0002 | 0x0001 = 0x2003.
    UINT state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(item->data(0, StateImageRole).toInt()));
    if (item->isSelected())
        state |= LVIS_SELECTED;
    if (item == currentItem())
        state |= LVIS_FOCUSED;
    return state;
}

UINT ListViewWidget::GetState(int row, UINT mask) const
{
    // topLevelItem gives null for a row out of range, which then reads as state 0.
    QTreeWidgetItem* item = topLevelItem(row);
    return item ? CurrentState(item) & mask : 0;
}

void ListViewWidget::SetState(int row, UINT state, UINT mask)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    // Each part of the state is touched only if mask names it; state bits outside mask have no
    // effect.
    if (mask & LVIS_STATEIMAGEMASK) {
        item->setData(0, StateImageRole, static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12));
        viewport()->update(visualItemRect(item));
    }
    if (mask & LVIS_FOCUSED) {
        // NoUpdate moves the focus without touching the selection, which Qt would otherwise change
        // along with the current item.
        if (state & LVIS_FOCUSED)
            setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        else if (currentItem() == item)
            setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_SELECTED) {
        const QModelIndex index = indexFromItem(item);
        // Selecting through the model does not enforce the view's selection mode, so a
        // single-selection list has to clear the previous row itself. Rows extends the selection
        // from the one index to the whole row.
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
        if (!(state & LVIS_SELECTED))
            flags |= QItemSelectionModel::Deselect;
        else if (selectionMode() == QAbstractItemView::SingleSelection)
            flags |= QItemSelectionModel::ClearAndSelect;
        else
            flags |= QItemSelectionModel::Select;
        selectionModel()->select(index, flags);
    }
    // A new state image raises none of the connected signals, so it is reported here. Focus and
    // selection changes may already have been reported by the signal handlers; they then compare
    // equal and are not sent twice.
    NotifyStateChanges({item});
}

void ListViewWidget::NotifyStateChanges(const QList<QTreeWidgetItem*>& items)
{
    for (QTreeWidgetItem* item : items) {
        const int row = RowOf(item);
        if (row < 0)
            continue;
        const UINT old = static_cast<UINT>(item->data(0, NotifiedStateRole).toInt());
        const UINT now = CurrentState(item);
        if (old == now)
            continue;
        // Stored before sending, so that a handler which calls SetState compares with the state it
        // is just being told about and does not get the same change again.
        item->setData(0, NotifiedStateRole, static_cast<int>(now));
        NMLISTVIEW record{};
        record.iItem = row;
        record.uOldState = old;
        record.uNewState = now;
        record.uChanged = LVIF_STATE;
        record.lParam = static_cast<LPARAM>(item->data(0, DataRole).toLongLong());
        afx::SendControlNotify(this, record.hdr, LVN_ITEMCHANGED);
    }
}

void ListViewWidget::SetExtendedStyle(DWORD style)
{
    // Image 0 means no box, so rows without one get the empty box when check boxes are switched
    // on. Rows that already have an image keep it, ticks included.
    const bool checksAdded = (style & LVS_EX_CHECKBOXES) && !(m_extendedStyle & LVS_EX_CHECKBOXES);
    m_extendedStyle = style;
    if (checksAdded) {
        for (int r = 0; r < topLevelItemCount(); ++r) {
            if (topLevelItem(r)->data(0, StateImageRole).toInt() == 0)
                topLevelItem(r)->setData(0, StateImageRole, 1);
        }
    }
    header()->setSectionsMovable(style & LVS_EX_HEADERDRAGDROP);
    viewport()->update();
}

CImageList* ListViewWidget::SetImageList(CImageList* list, int kind)
{
    // Any kind other than LVSIL_STATE uses the small-image slot. The list stores the pointer, and
    // the previous one goes back to the caller without being deleted here.
    CImageList*& slot = kind == LVSIL_STATE ? m_stateImages : m_smallImages;
    CImageList* old = slot;
    slot = list;
    // The image size can affect the row height, so the rows are laid out again and not merely
    // repainted.
    doItemsLayout();
    return old;
}

// ---- geometry -----------------------------------------------------------------------------

QPoint ListViewWidget::ToClient(QPoint viewportPoint) const
{
    // The client area is the whole widget, with the header above the viewport: under a 24-pixel
    // header and without a frame, viewport y 0 is client y 24.
    return viewport()->mapTo(this, viewportPoint);
}

QPoint ListViewWidget::ToViewport(QPoint clientPoint) const
{
    return viewport()->mapFrom(this, clientPoint);
}

QStyleOptionViewItem ListViewWidget::CellOption(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // The cast relies on the delegate installed in the constructor; setting one of another class
    // would break it. The rectangle is set beforehand because the style measures the parts of the
    // cell inside it.
    static_cast<ListItemDelegate*>(itemDelegate())->initStyleOption(&option, index);
    return option;
}

QRect ListViewWidget::CellRect(int row, int column, int part) const
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return {};
    const QModelIndex index = indexFromItem(item, column);
    QRect cell = visualRect(index);
    // For column 0 the bounds mean the whole row, not the first cell. With columns 300 pixels wide
    // in total and scrolled by 30, the row runs from -30 to 270 in the viewport.
    if (column == 0 && (part == LVIR_BOUNDS || part == LVIR_SELECTBOUNDS)) {
        cell = visualItemRect(item);
        cell.setLeft(-horizontalOffset());
        cell.setWidth(header()->length());
    }
    else if (column == 0 && (part == LVIR_LABEL || part == LVIR_ICON)) {
        const QStyleOptionViewItem option = CellOption(index);
        const auto element = part == LVIR_ICON ? QStyle::SE_ItemViewItemDecoration : QStyle::SE_ItemViewItemText;
        // The style is asked with the same kind of option the delegate paints from, so label and
        // icon rectangles agree with what is on screen. In other columns each part answers with
        // the full cell.
        cell = style()->subElementRect(element, &option, this);
    }
    return cell.translated(viewport()->pos());
}

UINT ListViewWidget::HitTest(QPoint client, int* row, int* column) const
{
    *row = -1;
    *column = -1;
    const QPoint p = ToViewport(client);
    // A point over the header or frame is outside the viewport and hits nothing; row and column
    // stay -1.
    if (!viewport()->rect().contains(p))
        return LVHT_NOWHERE;
    const QModelIndex index = indexAt(p);
    if (!index.isValid())
        return LVHT_NOWHERE;
    *row = index.row();
    *column = index.column();
    const QStyleOptionViewItem option = CellOption(index);
    if ((option.features & QStyleOptionViewItem::HasCheckIndicator) &&
        style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).contains(p))
        return LVHT_ONITEMSTATEICON;
    if ((option.features & QStyleOptionViewItem::HasDecoration) &&
        style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this).contains(p))
        return LVHT_ONITEMICON;
    // Whatever is neither box nor icon counts as label, including the blank part of a cell.
    return LVHT_ONITEMLABEL;
}

// ---- mouse and keys -----------------------------------------------------------------------

LRESULT ListViewWidget::SendActivate(UINT code, QPoint client)
{
    NMITEMACTIVATE record{};
    // On empty space the row becomes -1, topLevelItem gives null, and the state and lParam stay
    // zero.
    HitTest(client, &record.iItem, &record.iSubItem);
    record.ptAction = POINT{client.x(), client.y()};
    if (QTreeWidgetItem* item = topLevelItem(record.iItem)) {
        record.uNewState = CurrentState(item);
        record.lParam = static_cast<LPARAM>(item->data(0, DataRole).toLongLong());
    }
    return afx::SendControlNotify(this, record.hdr, code);
}

void ListViewWidget::mousePressEvent(QMouseEvent* event)
{
    // Drops the mark of a double click whose release never arrived, which would otherwise swallow
    // this click.
    m_afterDoubleClick = false;
    const QPoint client = ToClient(event->position().toPoint());
    int row = -1;
    int column = -1;
    const UINT hit = HitTest(client, &row, &column);
    m_pressRow = event->button() == Qt::LeftButton ? row : -1;
    m_pressColumn = column;
    // A check value of the cell's own in column 0 takes the box over from the row, and the press
    // is then handled as an ordinary one.
    const bool rowCheck =
        row >= 0 && column == 0 && (m_extendedStyle & LVS_EX_CHECKBOXES) && !Row(row)->data(0, CellCheckRole).isValid();
    if (event->button() == Qt::LeftButton && (hit & LVHT_ONITEMSTATEICON) && rowCheck) {
        // The system's list ticks the box at once, before NM_CLICK, and leaves the selection.
        SetState(row, INDEXTOSTATEIMAGEMASK(GetState(row, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? 1 : 2),
                 LVIS_STATEIMAGEMASK);
        // Ticking a box is not a cell click, so the release finds no pressed row; it still sends
        // NM_CLICK.
        m_pressRow = -1;
        event->accept();
        return;
    }
    // A left press on a selected row is withheld from Qt when the selection is to be kept, as Qt
    // would reduce several selected rows to this one.
    const bool keep = m_keepSelection && event->button() == Qt::LeftButton && row >= 0 && GetState(row, LVIS_SELECTED);
    if (!keep)
        QTreeWidget::mousePressEvent(event);
    if (m_pressRow >= 0 && m_cellClick)
        m_cellClick(row, column, CellClickPhase::Press);
}

void ListViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // The pressed row is taken and reset before anything is sent, so neither an early return nor a
    // nested event finds an old value.
    const int pressRow = std::exchange(m_pressRow, -1);
    // The release that ends a double click sends no second NM_CLICK: the owner sees NM_CLICK, then
    // NM_DBLCLK.
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    const QPoint client = ToClient(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        SendActivate(NM_RCLICK, client);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The parent's handler may destroy the list.
    const QPointer<ListViewWidget> alive(this);
    SendActivate(NM_CLICK, client);
    if (!alive)
        return;
    int row = -1;
    int column = -1;
    // The position is tested again because the handler may have changed or scrolled the rows. The
    // callback needs press and release on the same cell.
    HitTest(client, &row, &column);
    if (pressRow >= 0 && row == pressRow && column == m_pressColumn && m_cellClick)
        m_cellClick(row, column, CellClickPhase::AfterClick);
}

void ListViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Set before sending, since a handler may run its own event loop and the release can arrive
    // during it. The base class is not called, so Qt's own double-click handling stays out.
    m_afterDoubleClick = true;
    if (event->button() == Qt::LeftButton)
        SendActivate(NM_DBLCLK, ToClient(event->position().toPoint()));
}

void ListViewWidget::keyPressEvent(QKeyEvent* event)
{
    NMLVKEYDOWN record{};
    record.wVKey = static_cast<WORD>(afx::VirtualKeyFromQt(event->key()));
    // The owner is told first and for every key; its answer does not stop the handling below.
    afx::SendControlNotify(this, record.hdr, LVN_KEYDOWN);
    // Space toggles the box of the focused row alone and is not passed on, so Qt does not change
    // the selection with it.
    if (event->key() == Qt::Key_Space && (m_extendedStyle & LVS_EX_CHECKBOXES) && currentItem()) {
        const int row = RowOf(currentItem());
        SetState(row, INDEXTOSTATEIMAGEMASK(GetState(row, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? 1 : 2),
                 LVIS_STATEIMAGEMASK);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// ---- custom draw --------------------------------------------------------------------------

LRESULT ListViewWidget::SendCustomDraw(QPainter* painter, DWORD stage, int row, int column, const QRect& rect,
                                       CellLook* look) const
{
    painter->save();
    // The owner draws in client coordinates.
    painter->translate(-viewport()->pos());
    std::unique_ptr<CDC> dc = CDC::FromPainter(painter);
    NMLVCUSTOMDRAW record{};
    record.nmcd.dwDrawStage = stage;
    record.nmcd.hdc = dc->GetSafeHdc();
    record.nmcd.rc = ToRect(rect);
    // The stages for the whole list pass -1 for row and column: the subitem becomes 0, and no item
    // data or colours are filled in.
    record.iSubItem = std::max(column, 0);
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        record.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
        record.nmcd.lItemlParam = static_cast<LPARAM>(item->data(0, DataRole).toLongLong());
        if (item->isSelected())
            record.nmcd.uItemState |= CDIS_SELECTED;
        if (item == currentItem() && hasFocus())
            record.nmcd.uItemState |= CDIS_FOCUS;
        record.clrText = afx::ToColorRef(palette().color(QPalette::Text));
        record.clrTextBk = afx::ToColorRef(palette().color(QPalette::Base));
    }
    // The record starts with the palette's colours, and a difference after the call means the
    // owner chose one. An untouched colour stays invalid in look, so the delegate keeps what it
    // had.
    const COLORREF textBefore = record.clrText;
    const COLORREF backBefore = record.clrTextBk;
    const LRESULT answer = afx::SendControlNotify(const_cast<ListViewWidget*>(this), record.nmcd.hdr, NM_CUSTOMDRAW);
    if (look) {
        if (record.clrText != textBefore)
            look->text = afx::ToQColor(record.clrText);
        if (record.clrTextBk != backBefore)
            look->back = afx::ToQColor(record.clrTextBk);
        if (answer & CDRF_NEWFONT)
            look->font = painter->font();
        look->skip = answer & CDRF_SKIPDEFAULT;
    }
    dc.reset();
    painter->restore();
    return answer;
}

ListViewWidget::CellLook ListViewWidget::AskCellLook(QPainter* painter, int row, int column,
                                                     const QRect& cellRect) const
{
    CellLook look;
    SendCustomDraw(painter, CDDS_ITEMPREPAINT | CDDS_SUBITEM, row, column, cellRect, &look);
    return look;
}

void ListViewWidget::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class opens its own, as a widget takes
        // one active painter at a time.
        QPainter painter(viewport());
        // Kept in a member because drawRow, called from inside the base paintEvent, needs the
        // answer.
        m_paintRequest = SendCustomDraw(&painter, CDDS_PREPAINT, -1, -1, rect(), nullptr);
    }
    if (!(m_paintRequest & CDRF_SKIPDEFAULT))
        QTreeWidget::paintEvent(event);
    if (m_paintRequest & CDRF_NOTIFYPOSTPAINT) {
        QPainter painter(viewport());
        SendCustomDraw(&painter, CDDS_POSTPAINT, -1, -1, rect(), nullptr);
    }
    // Cleared so that a row drawn outside a paint event does not ask the owner on the strength of
    // an old answer.
    m_paintRequest = 0;
}

void ListViewWidget::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!(m_paintRequest & CDRF_NOTIFYITEMDRAW)) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    const QRect rowRect = CellRect(index.row(), 0, LVIR_BOUNDS);
    m_rowLook = CellLook{};
    // The row's look is kept in a member while Qt draws the row, for the delegate to apply to each
    // cell.
    m_itemRequest = SendCustomDraw(painter, CDDS_ITEMPREPAINT, index.row(), 0, rowRect, &m_rowLook);
    if (!(m_itemRequest & CDRF_SKIPDEFAULT))
        QTreeWidget::drawRow(painter, option, index);
    // Sent even if the default drawing was skipped, provided the owner asked for it.
    if (m_itemRequest & CDRF_NOTIFYPOSTPAINT)
        SendCustomDraw(painter, CDDS_ITEMPOSTPAINT, index.row(), 0, rowRect, nullptr);
    m_itemRequest = 0;
    // Reset so that cells measured between paints do not take on the font or colours of the last
    // row drawn.
    m_rowLook = CellLook{};
}
