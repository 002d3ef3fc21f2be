// Report list: selection iteration and LVN_ITEMCHANGED, hit tests, clicks, columns,
// custom draw stages and colours on the pixels, check boxes, and a subclassed header
// with its own layout height and owner-drawn items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "afx/controls/list/CHeaderCtrl.h"
#include "afx/controls/list/CListCtrl.h"
#include "afx/core/MessageMap.h"
#include "afx/gdi/CClientDC.h"
#include "afx/gdi/CDC.h"

namespace {

// The id ties the list created in SetUp to the notification entries of its parent; a list with
// another id reaches none of these handlers.
constexpr UINT kListId = 3150;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);

// The list's parent: records the notifications and paints one cell red, another itself.
class ListParent : public CWnd {
public:
    // Entries are kept in order of arrival, so a comparison checks the sequence of notifications
    // as well as their content.
    std::vector<std::string> log;
    bool customDraw = false;

    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result)
    {
        auto* lv = reinterpret_cast<NMLISTVIEW*>(header);
        // The exclusive or keeps the selected bit only if it differs between old and new state, so
        // a change of focus alone logs nothing.
        if ((lv->uNewState ^ lv->uOldState) & LVIS_SELECTED)
            log.push_back("changed:" + std::to_string(lv->iItem) + (lv->uNewState & LVIS_SELECTED ? ":sel" : ":unsel"));
        *result = 0;
    }
    afx_msg void OnClick(NMHDR* header, LRESULT* result)
    {
        auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
        log.push_back("click:" + std::to_string(item->iItem) + "," + std::to_string(item->iSubItem));
        *result = 0;
    }
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result)
    {
        auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
        log.push_back("dblclk:" + std::to_string(item->iItem) + "," + std::to_string(item->iSubItem));
        *result = 0;
    }
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result)
    {
        log.push_back("column:" + std::to_string(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
        *result = 0;
    }
    // Drawing is negotiated in stages: the answer to the paint stage asks for one call per item,
    // and the answer to an item asks for one call per cell. Leaving the result at CDRF_DODEFAULT,
    // as happens while customDraw is false, ends the exchange at the first stage.
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result)
    {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        *result = CDRF_DODEFAULT;
        if (!customDraw)
            return;
        // Names a row only in the item and cell stages; the prepaint case does not use it.
        const auto row = static_cast<int>(draw->nmcd.dwItemSpec);
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            log.push_back("prepaint");
            *result = CDRF_NOTIFYITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT:
            log.push_back("item:" + std::to_string(row));
            *result = CDRF_NOTIFYSUBITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            log.push_back("sub:" + std::to_string(row) + "," + std::to_string(draw->iSubItem));
            // Changes the colour but leaves the default result, so the list still paints the cell
            // itself, using the new background.
            if (row == 1 && draw->iSubItem == 2)
                draw->clrTextBk = kRed;
            // Here the parent paints the cell, and CDRF_SKIPDEFAULT keeps the list from drawing
            // over it.
            if (row == 2 && draw->iSubItem == 1) {
                CDC::FromHandle(draw->nmcd.hdc)->FillSolidRect(&draw->nmcd.rc, kGreen);
                *result = CDRF_SKIPDEFAULT;
            }
            break;
        default: break;
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListParent, CWnd)
ON_NOTIFY(LVN_ITEMCHANGED, kListId, &ListParent::OnItemChanged)
ON_NOTIFY(NM_CLICK, kListId, &ListParent::OnClick)
ON_NOTIFY(NM_DBLCLK, kListId, &ListParent::OnDoubleClick)
ON_NOTIFY(LVN_COLUMNCLICK, kListId, &ListParent::OnColumnClick)
ON_NOTIFY(NM_CUSTOMDRAW, kListId, &ListParent::OnCustomDraw)
END_MESSAGE_MAP()

// A header two text lines high whose items are drawn by the header itself.
class TwoLineHeader : public CHeaderCtrl {
public:
    // Indexes of the items the header was asked to draw, in order.
    std::vector<int> drawn;
    int lineHeight = 0;

    // Answers the layout request in two parts: pwpos receives the header's own place, and the top
    // of prc is moved down so that the rows begin under it.
    afx_msg LRESULT OnLayout(WPARAM, LPARAM lParam)
    {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        CClientDC dc(this);
        lineHeight = dc.GetTextExtent("test").cy;
        layout->pwpos->hwnd = m_hWnd;
        layout->pwpos->x = layout->prc->left;
        layout->pwpos->y = 0;
        layout->pwpos->cx = layout->prc->right - layout->prc->left;
        // Two lines and 5 pixels of space: a line height of 16 gives a header of 37.
        layout->pwpos->cy = 2 * lineHeight + 5;
        layout->prc->top = layout->pwpos->cy;
        return TRUE;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(static_cast<int>(item->itemID)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TwoLineHeader, CHeaderCtrl)
ON_MESSAGE(HDM_LAYOUT, &TwoLineHeader::OnLayout)
END_MESSAGE_MAP()

class ListCtrlTest : public ::testing::Test {
protected:
    // Builds four rows whose first two columns hold 0 and 10, 10 and 20, 20 and 30, 30 and 40. The
    // third column stays empty, which the pixel and click tests make use of.
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, RECT{0, 0, 380, 280},
                                  &m_parent, kListId));
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        m_list.InsertColumn(0, "区间下限", LVCFMT_LEFT, 70);
        m_list.InsertColumn(1, "区间上限", LVCFMT_RIGHT, 70);
        m_list.InsertColumn(2, "区间类型", LVCFMT_LEFT, 100);
        for (int row = 0; row < 4; ++row) {
            m_list.InsertItem(row, std::to_string(row * 10).c_str());
            m_list.SetItemText(row, 1, std::to_string(row * 10 + 10).c_str());
        }
        // Pending show and layout events are handled first, so that cell rectangles are settled
        // and whatever they log is cleared with the rest.
        QApplication::processEvents();
        m_parent.log.clear();
    }
    void TearDown() override
    {
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }

    QWidget* Viewport() { return static_cast<QTreeWidget*>(m_list.GetWidget())->viewport(); }
    // Mouse events go to the viewport, whose origin differs from that of the list widget, while
    // the item rectangles are in the list's client coordinates.
    QPoint ViewportPoint(CPoint client) { return Viewport()->mapFrom(m_list.GetWidget(), QPoint(client.x, client.y)); }
    // Gives a point inside a cell, in client coordinates. By Win32 rules the bounds of column 0
    // span the whole row, here 70 + 70 + 100 = 240 pixels, whose centre at 120 would fall in
    // column 1; hence the fixed 20 pixels from the left.
    CPoint CellCentre(int row, int column)
    {
        CRect cell;
        EXPECT_TRUE(m_list.GetSubItemRect(row, column, LVIR_BOUNDS, cell));
        return column == 0 ? CPoint(cell.left + 20, cell.CenterPoint().y) : cell.CenterPoint();
    }

    ListParent m_parent;
    CListCtrl m_list;
};

TEST_F(ListCtrlTest, SelectionIterationAndItemChanged)
{
    m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(m_list.GetSelectedCount(), 2u);
    std::vector<int> rows;
    // The call moves pos on to the next selected row and sets it to null after the last, which
    // ends the loop.
    for (POSITION pos = m_list.GetFirstSelectedItemPosition(); pos;)
        rows.push_back(m_list.GetNextSelectedItem(pos));
    EXPECT_EQ(rows, (std::vector<int>{1, 3}));
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"changed:1:sel", "changed:3:sel"}));

    // Index -1 addresses all items; a state of 0 under the selected mask clears their selection.
    m_list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(m_list.GetFirstSelectedItemPosition(), nullptr);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(ListCtrlTest, SingleSelectionKeepsOneRow)
{
    CListCtrl single;
    // The id differs from kListId, so this list's notifications stay out of the parent's log.
    ASSERT_TRUE(single.Create(WS_CHILD | LVS_REPORT | LVS_SINGLESEL, RECT{0, 0, 100, 100}, &m_parent, 1));
    single.InsertColumn(0, "a");
    single.InsertItem(0, "x");
    single.InsertItem(1, "y");
    single.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Selecting row 1 has to take the selection away from row 0.
    single.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(single.GetSelectedCount(), 1u);
    EXPECT_EQ(single.GetNextItem(-1, LVNI_SELECTED), 1);
    single.DestroyWindow();
}

TEST_F(ListCtrlTest, SubItemHitTestAndClick)
{
    LVHITTESTINFO info{};
    info.pt = CellCentre(2, 1);
    EXPECT_EQ(m_list.SubItemHitTest(&info), 2);
    EXPECT_EQ(info.iSubItem, 1);
    EXPECT_TRUE(info.flags & LVHT_ONITEMLABEL);

    // The point is still inside the 280 pixel high list but below its four rows.
    info.pt = CPoint(10, 270);
    EXPECT_EQ(m_list.SubItemHitTest(&info), -1);
    EXPECT_EQ(info.flags, LVHT_NOWHERE);

    // A click selects the row first, then reports the cell.
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, ViewportPoint(CellCentre(3, 2)));
    // The clicked cell is empty; the row is selected all the same because the list has the
    // full-row style.
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"changed:3:sel", "click:3,2"}));
    EXPECT_TRUE(m_list.GetItemState(3, LVIS_SELECTED));

    m_parent.log.clear();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, ViewportPoint(CellCentre(2, 1)));
    ASSERT_FALSE(m_parent.log.empty());
    // Only the last entry is compared, since the presses that make up a double-click may log
    // selection and click entries before it.
    EXPECT_EQ(m_parent.log.back(), "dblclk:2,1");
}

TEST_F(ListCtrlTest, ColumnsShiftAndReportClicks)
{
    // The old columns 1 and 2 move to 2 and 3 with their texts, widths and alignment. Row 2 had 2
    // * 10 + 10 = 30 in column 1, so 30 is now expected in column 2.
    m_list.InsertColumn(1, "middle", LVCFMT_CENTER, 50);
    EXPECT_EQ(m_list.GetItemText(2, 2), "30");
    EXPECT_EQ(m_list.GetItemText(2, 1), "");
    EXPECT_EQ(m_list.GetColumnWidth(1), 50);
    EXPECT_EQ(m_list.GetColumnWidth(2), 70);
    LVCOLUMN column{};
    // The mask names the fields to be filled in; only fmt is wanted.
    column.mask = LVCF_FMT;
    ASSERT_TRUE(m_list.GetColumn(2, &column));
    EXPECT_EQ(column.fmt, LVCFMT_RIGHT);
    ASSERT_TRUE(m_list.DeleteColumn(1));
    EXPECT_EQ(m_list.GetItemText(2, 1), "30");
    EXPECT_EQ(m_list.GetColumnWidth(1), 70);

    QHeaderView* header = static_cast<QTreeWidget*>(m_list.GetWidget())->header();
    // Ten pixels into the section keeps the click off its border, where a press would begin a
    // resize.
    const QPoint onColumn2(header->sectionViewportPosition(2) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onColumn2);
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"column:2"}));
}

TEST_F(ListCtrlTest, ItemDataAndCheckBoxes)
{
    m_list.SetItemData(2, 77);
    EXPECT_EQ(m_list.GetItemData(2), 77u);
    // A short buffer takes whole characters only.
    m_list.SetItemText(0, 2, "区间");
    // The text takes six bytes in UTF-8, but one of the buffer's six is needed for the terminator.
    // Of the five left, the first character uses three and the second does not fit, so the length
    // returned is 3.
    char buffer[6];
    EXPECT_EQ(m_list.GetItemText(0, 2, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "区");
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    EXPECT_FALSE(m_list.GetCheck(0));
    m_list.SetCheck(0, TRUE);
    EXPECT_TRUE(m_list.GetCheck(0));
    // State image 1 is the empty box and 2 the ticked one.
    EXPECT_EQ(m_list.GetItemState(0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    // The data must travel with its item: removing row 1 moves the former row 2, which carries 77,
    // up to row 1.
    m_list.DeleteItem(1);
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_EQ(m_list.GetItemData(1), 77u);
    m_list.DeleteAllItems();
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ListCtrlTest, CustomDrawStagesAndColoursReachThePixels)
{
    // Turned on only after SetUp has cleared the log, so the drawing stages recorded come from
    // painting after this point.
    m_parent.customDraw = true;
    // Rendering into a pixmap paints the list synchronously, so the log is complete when the call
    // returns.
    const QImage image = m_list.GetWidget()->grab().toImage();
    // One prepaint entry, then for each of the four rows one item and three cell entries: 17 at
    // least.
    ASSERT_GE(m_parent.log.size(), 1u + 4 * 4);
    EXPECT_EQ(m_parent.log[0], "prepaint");
    EXPECT_EQ(std::vector<std::string>(m_parent.log.begin() + 1, m_parent.log.begin() + 5),
              (std::vector<std::string>{"item:0", "sub:0,0", "sub:0,1", "sub:0,2"}));

    // The grabbed image is in device pixels: at a ratio of 2, client x 190 is found at column 380.
    const qreal ratio = image.devicePixelRatio();
    auto pixelAt = [&](CPoint client) {
        const QColor c = image.pixelColor(QPoint(qRound(client.x * ratio), qRound(client.y * ratio)));
        return RGB(c.red(), c.green(), c.blue());
    };
    // Column 2 has no text that could cover the sampled pixel. The green cell does have text, but
    // its default drawing was skipped.
    EXPECT_EQ(pixelAt(CellCentre(1, 2)), kRed);
    EXPECT_EQ(pixelAt(CellCentre(2, 1)), kGreen);
    EXPECT_NE(pixelAt(CellCentre(0, 2)), kRed);
}

TEST_F(ListCtrlTest, SubclassedHeaderLaysOutAndDrawsItsItems)
{
    TwoLineHeader header;
    // Attaches this object to the existing header window, so that its message map and DrawItem
    // take over.
    ASSERT_TRUE(header.SubclassWindow(m_list.GetHeaderCtrl()->GetSafeHwnd()));
    EXPECT_EQ(m_list.GetHeaderCtrl(), &header);
    EXPECT_EQ(header.GetItemCount(), 3);
    HDITEM item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(header.GetItem(1, &item));
    // The alignment given to InsertColumn for column 1 shows up in the header item's format.
    EXPECT_EQ(item.fmt, HDF_STRING | HDF_RIGHT);
    // The flag is added to the format just read, because SetItem with HDI_FORMAT replaces the
    // whole of it.
    item.fmt |= HDF_OWNERDRAW;
    ASSERT_TRUE(header.SetItem(1, &item));

    // The header was laid out before it was subclassed; the new height, 260 instead of 280, brings
    // about another layout, this time through OnLayout.
    m_list.MoveWindow(0, 0, 380, 260);
    QApplication::processEvents();
    // Still zero if the layout handler never ran, in which case the height check below would mean
    // nothing.
    ASSERT_GT(header.lineHeight, 0);
    CRect rect;
    ASSERT_TRUE(header.GetItemRect(0, &rect));
    EXPECT_EQ(rect.Height(), 2 * header.lineHeight + 5);
    // The rows start below the header.
    CRect row;
    ASSERT_TRUE(m_list.GetItemRect(0, &row, LVIR_BOUNDS));
    EXPECT_GE(row.top, rect.bottom);

    // Drops what earlier painting may have recorded, leaving just the grab.
    header.drawn.clear();
    m_list.GetWidget()->grab();
    // Item 1 alone has the owner-draw flag; the other two are left to the default drawing.
    EXPECT_EQ(header.drawn, (std::vector<int>{1}));
    char text[32] = {};
    // The same structure now asks for the text, which is copied into the caller's buffer of the
    // stated size.
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(header.GetItem(2, &item));
    EXPECT_STREQ(text, "区间类型");
    // The header object ends with this test, while the window lives on until TearDown, so the two
    // must be separated here.
    header.UnsubclassWindow();
}

}  // namespace
