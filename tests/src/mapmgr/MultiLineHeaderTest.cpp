// The multi-line header: its height follows the line count, and the list's rows start below it.
#include <gtest/gtest.h>

#include <QApplication>

#include "afx/controls/list/CListCtrl.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/gdi/CClientDC.h"
#include "mapmgr/CMultiLineHeaderCtrl.h"

TEST(MultiLineHeaderTest, HeightIsLinesTimesTextHeightPlusFive)
{
    // A frame deletes itself when its window is destroyed.
    auto* parent = new CFrameWnd;
    ASSERT_TRUE(parent->Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 380, 280}, parent, 100));
    list.InsertColumn(0, "小区", LVCFMT_LEFT, 80);
    list.InsertItem(0, "a");
    CMultiLineHeaderCtrl header;
    header.SetLineCount(2);
    ASSERT_TRUE(header.SubclassWindow(list.GetHeaderCtrl()->GetSafeHwnd()));
    list.MoveWindow(0, 0, 380, 260);
    QApplication::processEvents();

    const int lineHeight = CClientDC(&header).GetTextExtent("test").cy;
    ASSERT_GT(lineHeight, 0);
    CRect item, row;
    ASSERT_TRUE(header.GetItemRect(0, &item));
    EXPECT_EQ(item.Height(), 2 * lineHeight + 5);
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    EXPECT_GE(row.top, item.bottom);
    header.UnsubclassWindow();
    list.DestroyWindow();
    parent->DestroyWindow();
}
