/*
 * Hands a header's height and the painting of owner-drawn sections to the window object registered
 * for it, and keeps plain QHeaderView behaviour where there is none. sizeHint and paintSection
 * look that object up on each call, so one attached later takes effect without being announced
 * here. HeaderCtrl alone creates an object.
 */
#include "afx/controls/list/ListHeaderView.h"

#include <QPainter>

#include "afx/controls/list/CHeaderCtrl.h"
#include "afx/controls/list/ListViewWidget.h"
#include "afx/gdi/CDC.h"
#include "afx/window/WindowRegistry.h"

ListHeaderView::ListHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

ListHeaderView::~ListHeaderView() = default;

CHeaderCtrl* ListHeaderView::Subclass() const
{
    // The cast gives null both for no registered object and for one of another class; callers
    // treat the two alike.
    return dynamic_cast<CHeaderCtrl*>(WindowRegistry::Permanent(this));
}

CHeaderCtrl* ListHeaderView::HeaderCtrl()
{
    if (CHeaderCtrl* ctrl = Subclass())
        return ctrl;
    if (!m_ownCtrl)
        m_ownCtrl = std::make_unique<CHeaderCtrl>();
    // The kept object may have lost its handle since the last call, so it is attached again rather
    // than replaced, and pointers handed out earlier stay good.
    if (!m_ownCtrl->GetSafeHwnd())
        m_ownCtrl->Attach(this);
    return m_ownCtrl.get();
}

int ListHeaderView::Format(int section) const
{
    // Until set, an item's format is a text aligned as its column.
    const auto* list = dynamic_cast<const ListViewWidget*>(parentWidget());
    // The column's justify bits go into the header format unconverted, which relies on LVCFMT_ and
    // HDF_ using the same values for left, right and centre.
    const int justify = list ? list->ColumnFormat(section) & LVCFMT_JUSTIFYMASK : HDF_LEFT;
    return m_formats.value(section, HDF_STRING | justify);
}

void ListHeaderView::SetFormat(int section, int format)
{
    m_formats[section] = format;
    viewport()->update();
}

QSize ListHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    CHeaderCtrl* ctrl = Subclass();
    if (!ctrl)
        return size;
    // The layout is offered the parent's width and a practically unlimited height; of the answer
    // just position.cy is used, the width stays Qt's.
    RECT area{0, 0, parentWidget() ? parentWidget()->width() : width(), 0x7FFF};
    WINDOWPOS position{};
    HDLAYOUT layout{&area, &position};
    if (ctrl->SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)))
        size.setHeight(position.cy);
    return size;
}

void ListHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    CHeaderCtrl* ctrl = Subclass();
    if (!ctrl || !(Format(logicalIndex) & HDF_OWNERDRAW)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    std::unique_ptr<CDC> dc = CDC::FromPainter(painter);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_HEADER;
    item.CtlID = static_cast<UINT>(WindowRegistry::ControlId(this));
    item.itemID = static_cast<UINT>(logicalIndex);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = const_cast<ListHeaderView*>(this);
    item.hDC = dc->GetSafeHdc();
    // RECT excludes its right and bottom edges while QRect::right() is the last pixel: left 10 and
    // width 50 must give 60, not 59.
    item.rcItem = RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    ctrl->DrawItem(&item);
    // The CDC works on this painter, so it has to go before the saved painter state is restored.
    dc.reset();
    painter->restore();
}
