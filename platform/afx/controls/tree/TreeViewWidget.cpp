/*
 * Runs the tree behind CTreeCtrl: it stores item fields in item roles, answers hit tests, and
 * turns Qt's signals and events into notifications to the parent. A press records the hit item and
 * its flags; a move may turn it into a drag, and the release uses them to send the click and
 * toggle a check box. Painting asks the owner first, and that answer decides whether drawRow asks
 * again for each row. The drop highlight, last selected and pressed items are plain pointers, so
 * remove items through DeleteItem or DeleteAllItems, which clear them first.
 */
#include "afx/controls/tree/TreeViewWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "afx/controls/ControlFactory.h"
#include "afx/controls/ControlNotify.h"
#include "afx/controls/CustomDraw.h"
#include "afx/controls/tree/TreeItemDelegate.h"
#include "afx/core/Constants.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiQt.h"
#include "afx/window/InputTranslation.h"
#include "afx/window/TextBuffer.h"
#include "afx/window/WindowRegistry.h"

namespace {

using Delegate = TreeItemDelegate;

POINT ToPoint(QPoint p)
{
    return POINT{p.x(), p.y()};
}

RECT ToRect(const QRect& r)
{
    // RECT edges lie one past the last pixel, while QRect::right() is the last pixel itself. Left
    // 10 and width 20 must give 30, where r.right() would give 29.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A top-level item has depth 0 and its child 1; custom draw reports this as iLevel.
int Depth(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

}  // namespace

TreeViewWidget::TreeViewWidget(DWORD style, QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // Rows may span several standard heights, so Qt must not take the first row's height for the
    // others.
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // ItemOption casts the delegate back to TreeItemDelegate without a test, so no other delegate
    // type may be set on this widget.
    setItemDelegate(new TreeItemDelegate(this));
    setMouseTracking(true);
    // The root level is decorated only if lines at the root are wanted and there are buttons or
    // lines to show.
    setRootIsDecorated((style & TVS_LINESATROOT) && (style & (TVS_HASBUTTONS | TVS_HASLINES)));
    setItemsExpandable(style & TVS_HASBUTTONS);
    setExpandsOnDoubleClick(true);
    if (!(style & WS_BORDER))
        setFrameShape(QFrame::NoFrame);
    header()->setStretchLastSection(true);

    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { SendSelectionChanged(); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { SendExpanded(item, TVE_EXPAND); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { SendExpanded(item, TVE_COLLAPSE); });
}

QWidget* CreateTreeViewWidget(DWORD style, QWidget* parent)
{
    return new TreeViewWidget(style, parent);
}

// Trees in dialog templates get this widget.
[[maybe_unused]] const bool g_treeMakerRegistered = [] {
    // Runs during static initialisation; the constant exists only to give the registration a place
    // to run.
    afx::RegisterControlWidgetMaker(afx::ControlKind::Tree, [](const afx::DialogControl& control, QWidget* parent) {
        return CreateTreeViewWidget(control.style, parent);
    });
    return true;
}();

bool TreeViewWidget::HasCheckBoxes() const
{
    return WindowRegistry::Style(this) & TVS_CHECKBOXES;
}

// ---- items --------------------------------------------------------------------------------

QTreeWidgetItem* TreeViewWidget::InsertItem(const TVITEMEX& item, HTREEITEM parent, HTREEITEM insertAfter)
{
    // A null parent means the same as TVI_ROOT: the item goes to the top level.
    QTreeWidgetItem* parentItem = (!parent || parent == TVI_ROOT) ? invisibleRootItem() : Item(parent);
    auto* created = new QTreeWidgetItem;
    // Defaults come first, so that fields outside the caller's mask have a defined value. In a
    // tree with check boxes the item starts at state image 1, unticked.
    created->setData(0, Delegate::ImageRole, 0);
    created->setData(0, Delegate::SelectedImageRole, 0);
    created->setData(0, Delegate::StateImageRole, HasCheckBoxes() ? 1 : 0);
    created->setData(0, Delegate::IntegralRole, 1);
    created->setData(0, Delegate::DataRole, QVariant::fromValue<qlonglong>(0));
    TVITEMEX fields = item;
    fields.mask &= ~TVIF_HANDLE;
    // The text must be in place before the TVI_SORT branch reads it.
    SetItem(created, fields);

    // Appending is the fallback: it holds for TVI_LAST, for null, and for an insertAfter that is
    // not a child of this parent.
    int row = parentItem->childCount();
    if (insertAfter == TVI_FIRST) {
        row = 0;
    }
    else if (insertAfter == TVI_SORT) {
        const QString text = created->text(0);
        row = 0;
        // Linear search that relies on the siblings being in order already. Equal texts are passed
        // over, so a new B among A, B, C goes to row 2, behind the old B.
        while (row < parentItem->childCount() &&
               QString::localeAwareCompare(parentItem->child(row)->text(0), text) <= 0)
            ++row;
    }
    else if (insertAfter && insertAfter != TVI_LAST) {
        const int after = parentItem->indexOfChild(Item(insertAfter));
        if (after >= 0)
            row = after + 1;
    }
    parentItem->insertChild(row, created);
    return created;
}

bool TreeViewWidget::IsUnder(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) const
{
    // Starts at the item itself, so an item counts as being under itself.
    for (const QTreeWidgetItem* p = item; p; p = p->parent()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

void TreeViewWidget::ForgetItem(const QTreeWidgetItem* item)
{
    // Deleting an item also deletes its descendants, so a member is cleared when it points
    // anywhere into that subtree, not just at the item.
    auto forget = [&](QTreeWidgetItem*& member) {
        if (member && IsUnder(member, item))
            member = nullptr;
    };
    forget(m_dropHilite);
    forget(m_lastSelected);
    forget(m_pressedItem);
}

void TreeViewWidget::DeleteItem(QTreeWidgetItem* item)
{
    // Must come before the delete: IsUnder follows parent links that are about to vanish, and a
    // selection signal raised by the removal would make SendSelectionChanged read m_lastSelected.
    ForgetItem(item);
    delete item;
}

void TreeViewWidget::DeleteAllItems()
{
    // Cleared first, so that a signal raised while the tree empties finds no pointer to a deleted
    // item.
    m_dropHilite = m_lastSelected = m_pressedItem = nullptr;
    clear();
}

LPARAM TreeViewWidget::GetData(const QTreeWidgetItem* item)
{
    return static_cast<LPARAM>(item->data(0, Delegate::DataRole).toLongLong());
}

void TreeViewWidget::GetItem(QTreeWidgetItem* item, TVITEMEX& out) const
{
    // Only fields named in the mask are written; the rest of the record stays as the caller left
    // it.
    if (out.mask & TVIF_TEXT)
        afx::CopyToBuffer(item->text(0), out.pszText, out.cchTextMax);
    if (out.mask & TVIF_IMAGE)
        out.iImage = item->data(0, Delegate::ImageRole).toInt();
    if (out.mask & TVIF_SELECTEDIMAGE)
        out.iSelectedImage = item->data(0, Delegate::SelectedImageRole).toInt();
    if (out.mask & TVIF_PARAM)
        out.lParam = GetData(item);
    if (out.mask & TVIF_STATE)
        out.state = GetState(item, out.stateMask);
    // Derived from the real children; SetItem has no matching branch, so a cChildren value passed
    // in is not stored.
    if (out.mask & TVIF_CHILDREN)
        out.cChildren = item->childCount() > 0 ? 1 : 0;
    if (out.mask & TVIF_INTEGRAL)
        out.iIntegral = item->data(0, Delegate::IntegralRole).toInt();
}

void TreeViewWidget::SetItem(QTreeWidgetItem* item, const TVITEMEX& in)
{
    if (in.mask & TVIF_TEXT)
        item->setText(0, QString::fromUtf8(in.pszText ? in.pszText : ""));
    if (in.mask & TVIF_IMAGE)
        item->setData(0, Delegate::ImageRole, in.iImage);
    if (in.mask & TVIF_SELECTEDIMAGE)
        item->setData(0, Delegate::SelectedImageRole, in.iSelectedImage);
    if (in.mask & TVIF_PARAM)
        item->setData(0, Delegate::DataRole, QVariant::fromValue<qlonglong>(in.lParam));
    // At least one standard row, so that a zero or negative value cannot make the row vanish.
    if (in.mask & TVIF_INTEGRAL)
        item->setData(0, Delegate::IntegralRole, std::max(1, in.iIntegral));
    if (in.mask & TVIF_STATE)
        SetState(item, in.state, in.stateMask);
}

UINT TreeViewWidget::GetState(QTreeWidgetItem* item, UINT mask) const
{
    // The state is put together anew at each call from Qt's flags and the item's roles. A ticked,
    // selected and expanded item gives 0x2000 | 0x0002 | 0x0020 = 0x2022, and a mask of 0xF000
    // leaves 0x2000.
    UINT state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(item->data(0, Delegate::StateImageRole).toInt()));
    if (item->isSelected())
        state |= TVIS_SELECTED;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    if (item == m_dropHilite)
        state |= TVIS_DROPHILITED;
    if (item->font(0).bold())
        state |= TVIS_BOLD;
    return state & mask;
}

void TreeViewWidget::SetState(QTreeWidgetItem* item, UINT state, UINT mask)
{
    if (mask & TVIS_STATEIMAGEMASK) {
        item->setData(0, Delegate::StateImageRole, static_cast<int>((state & TVIS_STATEIMAGEMASK) >> 12));
        viewport()->update(visualItemRect(item));
    }
    // Clearing the flag matters only on the selected item. With A selected, clearing it on B
    // passes A again, so the selection stays.
    if (mask & TVIS_SELECTED)
        SelectItem((state & TVIS_SELECTED) ? item : (item == SelectedItem() ? nullptr : SelectedItem()));
    if (mask & TVIS_EXPANDED) {
        // Qt raises its expand signal inside setExpanded. The flag held around the call makes
        // SendExpanded stay silent, so the parent hears only of expansions not made through
        // SetState.
        m_programmaticExpand = true;
        item->setExpanded(state & TVIS_EXPANDED);
        m_programmaticExpand = false;
    }
    if (mask & TVIS_DROPHILITED)
        SetDropHilite((state & TVIS_DROPHILITED) ? item : (item == m_dropHilite ? nullptr : m_dropHilite));
    if (mask & TVIS_BOLD) {
        // Change a copy of the item's font, so that its family and size are kept.
        QFont font = item->font(0);
        font.setBold(state & TVIS_BOLD);
        item->setFont(0, font);
    }
}

void TreeViewWidget::SelectItem(QTreeWidgetItem* item)
{
    if (item) {
        // In single selection mode this also selects the item, and the resulting signal leads to
        // TVN_SELCHANGED.
        setCurrentItem(item);
        scrollToItem(item);
    }
    else {
        // Selection and current item are separate in Qt. NoUpdate drops the current item without
        // touching the selection again.
        clearSelection();
        setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
}

QTreeWidgetItem* TreeViewWidget::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void TreeViewWidget::SetDropHilite(QTreeWidgetItem* item)
{
    if (item == m_dropHilite)
        return;
    m_dropHilite = item;
    // Repaints the whole viewport, because the old highlighted row and the new one both change.
    viewport()->update();
}

// ---- geometry -----------------------------------------------------------------------------

QPoint TreeViewWidget::ToClient(QPoint viewportPoint) const
{
    // The viewport lies inside the frame, so with a border its origin differs from that of the
    // control.
    return viewport()->mapTo(this, viewportPoint);
}

QPoint TreeViewWidget::ToViewport(QPoint clientPoint) const
{
    return viewport()->mapFrom(this, clientPoint);
}

void TreeViewWidget::SetStandardRowHeight(int height)
{
    // Zero stands for no height set and makes StandardRowHeight compute the default. The new
    // layout is needed because the row heights come from the delegate's size hints.
    m_rowHeight = std::max(0, height);
    doItemsLayout();
}

// Without a set height, a font 20 pixels high gives 22, and one 13 pixels high gives 18.
int TreeViewWidget::StandardRowHeight() const
{
    // A standard row fits the font and a 16-pixel image, as the system's tree rows do.
    return m_rowHeight > 0 ? m_rowHeight : std::max(fontMetrics().height(), 16) + 2;
}

// Builds the option as the delegate does for painting, so that the rectangles measured from it
// match the row on screen. The rectangle must be set here, since the style places box, icon and
// text inside it.
QStyleOptionViewItem TreeViewWidget::ItemOption(QTreeWidgetItem* item) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = indexFromItem(item);
    option.rect = visualRect(index);
    static_cast<TreeItemDelegate*>(itemDelegate())->initStyleOption(&option, index);
    return option;
}

QRect TreeViewWidget::CheckRect(QTreeWidgetItem* item) const
{
    const QStyleOptionViewItem option = ItemOption(item);
    // Without a box the result is an empty rectangle, which contains no point, so HitTest goes on
    // to the icon.
    if (!(option.features & QStyleOptionViewItem::HasCheckIndicator))
        return {};
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

QRect TreeViewWidget::IconRect(QTreeWidgetItem* item) const
{
    const QStyleOptionViewItem option = ItemOption(item);
    if (!(option.features & QStyleOptionViewItem::HasDecoration))
        return {};
    return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

QRect TreeViewWidget::LabelRect(QTreeWidgetItem* item) const
{
    const QStyleOptionViewItem option = ItemOption(item);
    QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    // The label is as wide as its text (with a small margin), like the system's.
    const int width = QFontMetrics(option.font).horizontalAdvance(item->text(0)) + 6;
    // A text 40 pixels wide in a cell with room for 200 gives a label of 46; a longer text is cut
    // to the room there is.
    text.setWidth(std::min(text.width(), width));
    return text;
}

QRect TreeViewWidget::ItemRect(QTreeWidgetItem* item, bool textOnly) const
{
    const QRect cell = visualItemRect(item);
    if (!cell.isValid())
        return {};
    // The full row starts at 0 and spans the viewport, so it takes in the indentation as well.
    QRect rect = textOnly ? LabelRect(item) : QRect(0, cell.top(), viewport()->width(), cell.height());
    return rect.translated(viewport()->pos());
}

UINT TreeViewWidget::HitTest(QPoint client, QTreeWidgetItem** hitItem) const
{
    *hitItem = nullptr;
    if (client.x() < 0 || client.y() < 0 || client.x() >= width() || client.y() >= height()) {
        // Flags combine when the point is outside on two sides: (-5, -5) gives TVHT_ABOVE |
        // TVHT_TOLEFT, which is 0x0900.
        UINT flags = 0;
        if (client.y() < 0)
            flags |= TVHT_ABOVE;
        if (client.y() >= height())
            flags |= TVHT_BELOW;
        if (client.x() < 0)
            flags |= TVHT_TOLEFT;
        if (client.x() >= width())
            flags |= TVHT_TORIGHT;
        return flags;
    }
    const QPoint p = ToViewport(client);
    // The row is looked up by height alone, at the middle of the viewport, so that a point in the
    // indentation or right of the label still finds its row.
    QTreeWidgetItem* item = itemAt(QPoint(std::max(1, viewport()->width() / 2), p.y()));
    if (!item)
        return TVHT_NOWHERE;
    *hitItem = item;
    const QRect cell = visualItemRect(item);
    // With an indentation of 20 and a cell starting at 40, x from 20 to 39 is the button if the
    // item has children, and 0 to 19 is plain indent.
    if (p.x() < cell.left()) {
        // The indentation; its last step holds the expand button.
        const bool onButton = item->childCount() > 0 && p.x() >= cell.left() - indentation();
        return onButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    }
    if (CheckRect(item).contains(p))
        return TVHT_ONITEMSTATEICON;
    if (IconRect(item).contains(p))
        return TVHT_ONITEMICON;
    // Only the right edge is compared, so box and icon have to be tested earlier; gaps between
    // them count as label.
    if (const QRect label = LabelRect(item); p.x() < label.left() + label.width())
        return TVHT_ONITEMLABEL;
    return TVHT_ONITEMRIGHT;
}

// ---- notifications ------------------------------------------------------------------------

LRESULT TreeViewWidget::SendSimpleNotify(UINT code)
{
    NMHDR header{};
    return afx::SendControlNotify(this, header, code);
}

void TreeViewWidget::FillItemRecord(QTreeWidgetItem* item, TVITEM& out) const
{
    // Cleared first, so that a null item, such as the old one at the first selection, gives a
    // record of zeros with an empty mask.
    out = TVITEM{};
    if (!item)
        return;
    out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    out.hItem = Handle(item);
    out.stateMask = ~0U;
    out.state = GetState(item, ~0U);
    out.lParam = GetData(item);
}

void TreeViewWidget::SendSelectionChanged()
{
    QTreeWidgetItem* selected = SelectedItem();
    // Compares items, so a signal that leaves the same item selected is not passed on.
    if (selected == m_lastSelected)
        return;
    NMTREEVIEW record{};
    record.action = m_selectAction;
    FillItemRecord(m_lastSelected, record.itemOld);
    FillItemRecord(selected, record.itemNew);
    // Stored before sending, because the handler may change the selection; the nested call must
    // then compare with this item.
    m_lastSelected = selected;
    afx::SendControlNotify(this, record.hdr, TVN_SELCHANGED);
}

void TreeViewWidget::SendExpanded(QTreeWidgetItem* item, UINT action)
{
    if (m_programmaticExpand)
        return;
    NMTREEVIEW record{};
    record.action = action;
    FillItemRecord(item, record.itemNew);
    afx::SendControlNotify(this, record.hdr, TVN_ITEMEXPANDED);
}

void TreeViewWidget::ToggleCheck(QTreeWidgetItem* item)
{
    const int stateImage = item->data(0, Delegate::StateImageRole).toInt();
    // Items without a box (state image 0) stay without one. Index 1 becomes 2, and anything higher
    // goes back to 1.
    if (stateImage > 0)
        SetState(item, INDEXTOSTATEIMAGEMASK(stateImage == 1 ? 2 : 1), TVIS_STATEIMAGEMASK);
}

// ---- mouse and keys -----------------------------------------------------------------------

void TreeViewWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint client = ToClient(event->position().toPoint());
    m_afterDoubleClick = false;
    m_dragStarted = false;
    m_pressPoint = client;
    // Kept until the release, which judges the click by where the button went down. The item is
    // null when the press hit no row.
    m_pressHit = HitTest(client, &m_pressedItem);
    // The right button and the check box leave the selection alone, as the system's tree does.
    if (event->button() != Qt::LeftButton || (m_pressHit & TVHT_ONITEMSTATEICON)) {
        event->accept();
        return;
    }
    // Qt raises the selection signal inside the base call, so the cause must be set around it.
    // Changes made at other times report TVC_UNKNOWN.
    m_selectAction = TVC_BYMOUSE;
    QTreeWidget::mousePressEvent(event);
    m_selectAction = TVC_UNKNOWN;
}

void TreeViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint client = ToClient(event->position().toPoint());
    // One notification per press: the left button must be held on an icon or label, and the
    // pointer must have moved by Qt's drag distance, measured as the sum of both axes.
    if ((event->buttons() & Qt::LeftButton) && m_pressedItem && !m_dragStarted &&
        (m_pressHit & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)) &&
        (client - m_pressPoint).manhattanLength() >= QApplication::startDragDistance() &&
        !(WindowRegistry::Style(this) & TVS_DISABLEDRAGDROP)) {
        m_dragStarted = true;
        NMTREEVIEW record{};
        FillItemRecord(m_pressedItem, record.itemNew);
        // The drag is reported at the point of the press, not where the pointer is by now.
        record.ptDrag = ToPoint(m_pressPoint);
        afx::SendControlNotify(this, record.hdr, TVN_BEGINDRAG);
        return;
    }
    // Moves with the left button held stay away from Qt, which would otherwise carry the selection
    // along with the pointer.
    if (!(event->buttons() & Qt::LeftButton))
        QTreeWidget::mouseMoveEvent(event);
}

void TreeViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Must be read before the flags are reset. A release that ends a drag, or the second one of a
    // double click, is not a click of its own.
    const bool clickEnds = !m_dragStarted && !m_afterDoubleClick;
    m_dragStarted = false;
    m_afterDoubleClick = false;
    // Qt was not given the press on a check box, so it must not get the matching release either.
    if (event->button() == Qt::LeftButton && !(m_pressHit & TVHT_ONITEMSTATEICON))
        QTreeWidget::mouseReleaseEvent(event);
    if (!clickEnds)
        return;
    if (event->button() == Qt::RightButton) {
        SendSimpleNotify(NM_RCLICK);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Local copies, because the click handler may change the members; comparing them afterwards
    // shows whether the pressed item survived.
    QTreeWidgetItem* item = m_pressedItem;
    const UINT hit = m_pressHit;
    // Remembered to find out whether the handler changes the box itself.
    const UINT checkBefore = item ? GetState(item, TVIS_STATEIMAGEMASK) : 0;
    const QPointer<TreeViewWidget> alive(this);
    const LRESULT handled = SendSimpleNotify(NM_CLICK);
    // The handler may have deleted the tree, or the item (ForgetItem cleared it then).
    if (!alive)
        return;
    // The box toggles only if the handler returned 0 and left the state alone. If it had set 1 to
    // 2 itself, a toggle here would turn it back to 1.
    if (!handled && m_pressedItem == item && item && (hit & TVHT_ONITEMSTATEICON) &&
        GetState(item, TVIS_STATEIMAGEMASK) == checkBefore)
        ToggleCheck(item);
}

void TreeViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_afterDoubleClick = true;
    if (event->button() != Qt::LeftButton)
        return;
    // A non-zero answer, or a double click on the box, keeps Qt from expanding the item. Qt sends
    // this event in place of a second press, so m_pressHit still describes the first one.
    if (!SendSimpleNotify(NM_DBLCLK) && !(m_pressHit & TVHT_ONITEMSTATEICON))
        QTreeWidget::mouseDoubleClickEvent(event);
}

void TreeViewWidget::keyPressEvent(QKeyEvent* event)
{
    NMTVKEYDOWN record{};
    record.wVKey = static_cast<WORD>(afx::VirtualKeyFromQt(event->key()));
    // Sent before the key takes effect, so the handler still sees the old selection. Its answer
    // does not stop the key.
    afx::SendControlNotify(this, record.hdr, TVN_KEYDOWN);
    // In a tree with check boxes the space bar is used up here, even when nothing is selected.
    if (event->key() == Qt::Key_Space && HasCheckBoxes()) {
        if (QTreeWidgetItem* item = SelectedItem())
            ToggleCheck(item);
        return;
    }
    m_selectAction = TVC_BYKEYBOARD;
    QTreeWidget::keyPressEvent(event);
    m_selectAction = TVC_UNKNOWN;
}

// ---- custom draw --------------------------------------------------------------------------

LRESULT TreeViewWidget::SendCustomDraw(QPainter* painter, DWORD stage, QTreeWidgetItem* item, const QRect& rowRect,
                                       RowColours* colours) const
{
    painter->save();
    // The owner draws in client coordinates.
    painter->translate(-viewport()->pos());
    std::unique_ptr<CDC> dc = CDC::FromPainter(painter);
    NMTVCUSTOMDRAW record{};
    record.nmcd.dwDrawStage = stage;
    record.nmcd.hdc = dc->GetSafeHdc();
    record.nmcd.rc = ToRect(rowRect.translated(viewport()->pos()));
    const bool focused = hasFocus();
    if (item) {
        record.nmcd.dwItemSpec = reinterpret_cast<UINT_PTR>(item);
        record.nmcd.lItemlParam = GetData(item);
        if (item->isSelected())
            record.nmcd.uItemState |= CDIS_SELECTED;
        if (item == currentItem() && focused)
            record.nmcd.uItemState |= CDIS_FOCUS;
        record.iLevel = Depth(item);
        // A drop target starts from the highlight colours as well, since the delegate paints it
        // like a selection.
        const bool highlighted = item->isSelected() || item == m_dropHilite;
        record.clrText = afx::ToColorRef(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        record.clrTextBk = afx::ToColorRef(palette().color(highlighted ? QPalette::Highlight : QPalette::Base));
    }
    // Kept for comparison: only a colour the handler changed is passed on. The other stays an
    // invalid QColor, which tells the delegate to keep the palette.
    const COLORREF textBefore = record.clrText;
    const COLORREF backBefore = record.clrTextBk;
    const LRESULT answer = afx::SendControlNotify(const_cast<TreeViewWidget*>(this), record.nmcd.hdr, NM_CUSTOMDRAW);
    if (colours) {
        if (record.clrText != textBefore)
            colours->text = afx::ToQColor(record.clrText);
        if (record.clrTextBk != backBefore)
            colours->back = afx::ToQColor(record.clrTextBk);
    }
    // The device context works on this painter, so it must go before the painter's state is
    // restored.
    dc.reset();
    painter->restore();
    return answer;
}

void TreeViewWidget::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class opens its own; Qt allows one
        // active painter on a widget at a time.
        QPainter painter(viewport());
        m_paintRequest = SendCustomDraw(&painter, CDDS_PREPAINT, nullptr, viewport()->rect(), nullptr);
    }
    if (!(m_paintRequest & CDRF_SKIPDEFAULT))
        QTreeWidget::paintEvent(event);
    if (m_paintRequest & CDRF_NOTIFYPOSTPAINT) {
        QPainter painter(viewport());
        SendCustomDraw(&painter, CDDS_POSTPAINT, nullptr, viewport()->rect(), nullptr);
    }
    // Reset so that a drawRow call outside a paint sends no item notifications.
    m_paintRequest = 0;
}

void TreeViewWidget::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (WindowRegistry::Style(this) & TVS_HASLINES) {
        painter->save();
        QPen pen(palette().color(QPalette::Mid));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        const int step = indentation();
        const int midY = rect.top() + rect.height() / 2;
        QTreeWidgetItem* item = itemFromIndex(index);
        const bool atRoot = rootIsDecorated();
        // Column of the item's own connector, then of each ancestor that has a later sibling.
        int x = rect.right() - step / 2;
        auto hasNextSibling = [this](QTreeWidgetItem* it) {
            QTreeWidgetItem* parent = it->parent() ? it->parent() : invisibleRootItem();
            return parent->indexOfChild(it) + 1 < parent->childCount();
        };
        if (item->parent() || atRoot) {
            painter->drawLine(x, midY, rect.right(), midY);
            // Nothing lies above the first top-level item, so its vertical line starts at the
            // middle of the row. A last sibling's line ends there.
            const bool first = !item->parent() && invisibleRootItem()->indexOfChild(item) == 0;
            painter->drawLine(x, first ? midY : rect.top(), x, hasNextSibling(item) ? rect.bottom() : midY);
        }
        for (QTreeWidgetItem* ancestor = item->parent(); ancestor && (ancestor->parent() || atRoot);
             ancestor = ancestor->parent()) {
            // Moves left for each ancestor, even one that draws no line, to keep the columns
            // aligned. With a step of 20 and rect.right() at 59, the item's own connector is at 49
            // and its parent's at 29.
            x -= step;
            if (hasNextSibling(ancestor))
                painter->drawLine(x, rect.top(), x, rect.bottom());
        }
        painter->restore();
    }
    // Called last, so that Qt's expand buttons are drawn over the lines.
    QTreeWidget::drawBranches(painter, rect, index);
}

void TreeViewWidget::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Rows are announced only if the owner asked for it in its answer to CDDS_PREPAINT.
    if (!(m_paintRequest & CDRF_NOTIFYITEMDRAW)) {
        QTreeWidget::drawRow(painter, option, index);
        return;
    }
    QTreeWidgetItem* item = itemFromIndex(index);
    const QRect rowRect(0, option.rect.top(), viewport()->width(), option.rect.height());
    RowColours colours;
    const LRESULT answer = SendCustomDraw(painter, CDDS_ITEMPREPAINT, item, rowRect, &colours);
    if (!(answer & CDRF_SKIPDEFAULT)) {
        // Points to a local variable, so it is valid only during the base call and must be cleared
        // right after; the delegate reads it there.
        m_rowColours = &colours;
        QTreeWidget::drawRow(painter, option, index);
        m_rowColours = nullptr;
    }
    // Depends on this flag alone, so it is also sent when the handler skipped the default drawing.
    if (answer & CDRF_NOTIFYPOSTPAINT)
        SendCustomDraw(painter, CDDS_ITEMPOSTPAINT, item, rowRect, nullptr);
}

CImageList* TreeViewWidget::SetImageList(CImageList* list, int kind)
{
    // Any kind other than TVSIL_STATE uses the normal slot. Only the pointer is stored, so the
    // list must outlive its use here; the old pointer goes back to the caller.
    CImageList*& slot = kind == TVSIL_STATE ? m_stateImages : m_normalImages;
    CImageList* old = slot;
    slot = list;
    doItemsLayout();
    return old;
}
