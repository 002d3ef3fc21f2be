// Tree control: check-box click order, custom-draw stages, navigation, hit testing,
// selection and drag notifications.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "../support/TreeClicks.h"
#include "afx/controls/ControlFactory.h"
#include "afx/controls/CustomDraw.h"
#include "afx/controls/tree/CTreeCtrl.h"
#include "afx/gdi/CImageList.h"
#include "afx/window/Keyboard.h"

namespace {

// Drives a CTreeCtrl through its Win32-style calls and through simulated Qt mouse and key events,
// then compares states, rectangles and notifications. The fixture builds a parent window and a
// tree of three items whose subclass handles its own reflected notifications and appends a string
// for each to a log. A test acts on the tree, the notification comes back to a handler, and the
// test reads the log. One test works without the fixture: it attaches two window objects in turn
// to a widget made by the control factory.
constexpr UINT kTreeId = 3136;

// Like the legend: the space bar must not toggle a check box.
class SpaceSwallowingTree : public CTreeCtrl {
public:
    afx_msg void OnKeyDown(UINT nChar, UINT, UINT)
    {
        // The key is swallowed by not calling Default(): the tree's own key handling, which would
        // tick the selected item, sees only the messages passed on here.
        if (nChar != VK_SPACE)
            Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SpaceSwallowingTree, CTreeCtrl)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// A tree that, like the legend, handles its own notifications by reflection.
class RecordingTree : public CTreeCtrl {
public:
    // Entries stand in order of arrival. Selection changes and painting add to it as well, so a
    // test that compares the whole log has to clear it just before the step it examines.
    std::vector<std::string> log;
    // Makes OnClick change the box itself, to see that the tree then leaves its own flip out.
    bool setCheckInClick = false;
    bool deleteInClick = false;

    afx_msg void OnClick(NMHDR*, LRESULT* result)
    {
        // The NMHDR of a click carries no position, so the handler takes it from the cursor and
        // turns it into client coordinates. The cursor must therefore stand at the clicked point
        // while the handler runs.
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(&p);
        UINT flags = 0;
        HTREEITEM item = HitTest(CPoint(p.x, p.y), &flags);
        // The check state is read before anything below can change it, which lets a test see
        // whether the handler ran ahead of the flip. A click on no item logs checked=-1.
        log.push_back(std::string("click:") + (flags & TVHT_ONITEMSTATEICON ? "state" : "other") +
                      ":checked=" + std::to_string(item ? GetCheck(item) : -1));
        if (setCheckInClick && item)
            SetCheck(item, !GetCheck(item));
        // Deletion comes last because the item's handle is of no use after it.
        if (deleteInClick && item)
            DeleteItem(item);
        *result = 0;
    }
    afx_msg void OnRClick(NMHDR*, LRESULT* result)
    {
        log.push_back("rclick");
        *result = 0;
    }
    // Each stage must ask for the next through the result: CDRF_NOTIFYITEMDRAW brings the item
    // stages, and CDRF_NOTIFYPOSTPAINT brings the stage after that item. With CDRF_DODEFAULT in
    // their place the "item:" or "post:" entries would be absent.
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result)
    {
        auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            log.push_back("prepaint");
            *result = CDRF_NOTIFYITEMDRAW;
            return;
        case CDDS_ITEMPREPAINT:
            // For a tree, dwItemSpec holds the handle of the item being drawn.
            log.push_back("item:" + std::string(GetItemText(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec))));
            *result = CDRF_NOTIFYPOSTPAINT;
            return;
        case CDDS_ITEMPOSTPAINT:
            log.push_back("post:" + std::string(GetItemText(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec))));
            *result = CDRF_DODEFAULT;
            return;
        default: *result = CDRF_DODEFAULT;
        }
    }
    afx_msg void OnBeginDrag(NMHDR* header, LRESULT* result)
    {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(header);
        // The dragged item comes in itemNew; TVN_BEGINDRAG leaves itemOld unused.
        log.push_back("begindrag:" + std::string(GetItemText(tv->itemNew.hItem)));
        *result = 0;
    }
    afx_msg void OnExpanded(NMHDR* header, LRESULT* result)
    {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(header);
        // Any action other than TVE_EXPAND is logged as a collapse.
        log.push_back(std::string(tv->action == TVE_EXPAND ? "expanded:" : "collapsed:") +
                      std::string(GetItemText(tv->itemNew.hItem)));
        *result = 0;
    }
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result)
    {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(header);
        // Either handle is null when nothing was or will be selected, and its side of the arrow is
        // then left empty, as in "selchanged:->layer B".
        log.push_back("selchanged:" + std::string(tv->itemOld.hItem ? GetItemText(tv->itemOld.hItem) : "") + "->" +
                      std::string(tv->itemNew.hItem ? GetItemText(tv->itemNew.hItem) : ""));
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Reflection hands the tree the notifications that would otherwise be its parent's to handle. A
// handler without an entry here is not called.
BEGIN_MESSAGE_MAP(RecordingTree, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, &RecordingTree::OnClick)
ON_NOTIFY_REFLECT(NM_RCLICK, &RecordingTree::OnRClick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &RecordingTree::OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &RecordingTree::OnBeginDrag)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &RecordingTree::OnSelChanged)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, &RecordingTree::OnExpanded)
END_MESSAGE_MAP()

class TreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent has to exist before the tree is created in it. A failed ASSERT in SetUp also
        // keeps the test body from running on a half-built window.
        ASSERT_TRUE(
            m_parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
        const DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                            TVS_SHOWSELALWAYS | TVS_CHECKBOXES;
        ASSERT_TRUE(m_tree.Create(style, RECT{0, 0, 280, 280}, &m_parent, kTreeId));
        m_layerA = m_tree.InsertItem("layer A");
        m_classA1 = m_tree.InsertItem("class A1", m_layerA);
        m_layerB = m_tree.InsertItem("layer B");
        // State image 0 means no image, so clearing these bits takes the check box away from this
        // one child, while both layers keep theirs.
        m_tree.SetItemState(m_classA1, 0, TVIS_STATEIMAGEMASK);
        // The child has a visible row only while its parent is expanded; the painting and state
        // icon tests count on that row.
        m_tree.Expand(m_layerA, TVE_EXPAND);
        // Lets the events left over from creating and showing the windows run before the test
        // acts.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Done after each test, so that a cursor position left by a click does not carry over to
        // the next. The child window then goes before its parent.
        afx::testing::SetCursorPosition(std::nullopt);
        m_tree.DestroyWindow();
        m_parent.DestroyWindow();
    }

    void ClickAt(CPoint client, Qt::MouseButton button = Qt::LeftButton)
    {
        tree_clicks::ClickAt(m_tree, client, button);
    }
    CPoint StateIconPoint(HTREEITEM item) { return tree_clicks::StateIconPoint(m_tree, item); }

    CWnd m_parent;
    RecordingTree m_tree;
    HTREEITEM m_layerA = nullptr;
    HTREEITEM m_classA1 = nullptr;
    HTREEITEM m_layerB = nullptr;
};

TEST_F(TreeCtrlTest, CheckBoxClickIsToldBeforeTheBoxFlips)
{
    m_tree.SetCheck(m_layerA, TRUE);
    m_tree.log.clear();
    // The box is ticked, so the handler must log checked=1 although the box is clear once the
    // click is over. Had the tree flipped first, the entry would read checked=0.
    ClickAt(StateIconPoint(m_layerA));
    ASSERT_FALSE(m_tree.log.empty());
    EXPECT_EQ(m_tree.log.back(), "click:state:checked=1");
    EXPECT_FALSE(m_tree.GetCheck(m_layerA));

    ClickAt(StateIconPoint(m_layerA));
    EXPECT_EQ(m_tree.log.back(), "click:state:checked=0");
    EXPECT_TRUE(m_tree.GetCheck(m_layerA));
}

TEST_F(TreeCtrlTest, ClickElsewhereOrHandlerSetCheckLeavesTheBox)
{
    CRect label;
    ASSERT_TRUE(m_tree.GetItemRect(m_layerB, &label, TRUE));
    // The middle of the label belongs to the item but not to its state icon, so the click is
    // logged as "other" and the box stays clear.
    ClickAt(label.CenterPoint());
    EXPECT_EQ(m_tree.log.back(), "click:other:checked=0");
    EXPECT_FALSE(m_tree.GetCheck(m_layerB));

    // The handler ticks the box itself: the tree must not flip it back.
    m_tree.setCheckInClick = true;
    // The box is clear here, so the handler ticks it. A further flip by the tree would clear it
    // again, which is what the check below would catch.
    ClickAt(StateIconPoint(m_layerB));
    EXPECT_TRUE(m_tree.GetCheck(m_layerB));
}

TEST_F(TreeCtrlTest, HandlerMayDeleteTheClickedItem)
{
    m_tree.deleteInClick = true;
    // The item is gone when the handler returns, so the tree has to find that out before it flips
    // a box. Of three items two remain, and layer A has no sibling left.
    ClickAt(StateIconPoint(m_layerB));
    EXPECT_EQ(m_tree.GetCount(), 2u);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_layerA), nullptr);
}

TEST_F(TreeCtrlTest, ChildWithoutStateImageHasNoCheckBox)
{
    EXPECT_EQ(m_tree.GetItemState(m_classA1, TVIS_STATEIMAGEMASK), 0u);
    // Image 1 is the clear box and image 2 the ticked one; the macro shifts the index into the
    // state bits.
    EXPECT_EQ(m_tree.GetItemState(m_layerA, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    CRect row;
    m_tree.GetItemRect(m_classA1, &row, FALSE);
    // Goes over the row pixel by pixel, since FALSE above asks for the whole row and not just the
    // label.
    for (int x = row.left; x < row.right; ++x) {
        UINT flags = 0;
        m_tree.HitTest(CPoint(x, row.CenterPoint().y), &flags);
        ASSERT_FALSE(flags & TVHT_ONITEMSTATEICON) << x;
    }
}

TEST_F(TreeCtrlTest, CustomDrawStagesComeInOrder)
{
    m_tree.log.clear();
    // grab() renders the widget before it returns, so the log is complete without waiting for a
    // paint event.
    m_tree.GetWidget()->grab();
    const std::vector<std::string> expected = {"prepaint",      "item:layer A", "post:layer A", "item:class A1",
                                               "post:class A1", "item:layer B", "post:layer B"};
    EXPECT_EQ(m_tree.log, expected);
}

TEST_F(TreeCtrlTest, NavigationAndInsertPositions)
{
    EXPECT_EQ(m_tree.GetRootItem(), m_layerA);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_layerA), m_layerB);
    EXPECT_EQ(m_tree.GetPrevSiblingItem(m_layerB), m_layerA);
    EXPECT_EQ(m_tree.GetChildItem(m_layerA), m_classA1);
    EXPECT_EQ(m_tree.GetParentItem(m_classA1), m_layerA);
    EXPECT_EQ(m_tree.GetParentItem(m_layerA), nullptr);
    EXPECT_TRUE(m_tree.ItemHasChildren(m_layerA));
    EXPECT_FALSE(m_tree.ItemHasChildren(m_layerB));
    EXPECT_EQ(m_tree.GetCount(), 3u);

    // After the two insertions the top level reads first, layer A, middle, layer B: an item handle
    // given as the position means directly behind that item.
    HTREEITEM first = m_tree.InsertItem("first", TVI_ROOT, TVI_FIRST);
    HTREEITEM middle = m_tree.InsertItem("middle", TVI_ROOT, m_layerA);
    EXPECT_EQ(m_tree.GetRootItem(), first);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_layerA), middle);
    EXPECT_EQ(m_tree.GetNextSiblingItem(middle), m_layerB);

    TVINSERTSTRUCT insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    // Only the fields named in the mask count; without TVIF_INTEGRAL the height below would be
    // ignored.
    insert.itemex.mask = TVIF_TEXT | TVIF_PARAM | TVIF_INTEGRAL;
    insert.itemex.pszText = const_cast<char*>("tall");
    insert.itemex.lParam = -1;
    insert.itemex.iIntegral = 2;
    HTREEITEM tall = m_tree.InsertItem(&insert);
    // Item data comes back unsigned, so it is cast to the signed type before it is compared with
    // -1.
    EXPECT_EQ(static_cast<LPARAM>(m_tree.GetItemData(tall)), -1);
    CRect tallRow;
    CRect normalRow;
    ASSERT_TRUE(m_tree.GetItemRect(tall, &tallRow, FALSE));
    ASSERT_TRUE(m_tree.GetItemRect(m_layerB, &normalRow, FALSE));
    // iIntegral gives the height in units of a normal row, here 2.
    EXPECT_EQ(tallRow.Height(), 2 * normalRow.Height());

    // The child goes with its parent: six items less layer A and class A1 leave four.
    m_tree.DeleteItem(m_layerA);
    EXPECT_EQ(m_tree.GetCount(), 4u);
    EXPECT_EQ(m_tree.GetNextSiblingItem(first), middle);
}

TEST_F(TreeCtrlTest, SelectionDropHighlightAndDrag)
{
    m_tree.log.clear();
    m_tree.SelectItem(m_layerB);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_layerB);
    EXPECT_TRUE(m_tree.GetItemState(m_layerB, TVIS_SELECTED));
    ASSERT_FALSE(m_tree.log.empty());
    EXPECT_EQ(m_tree.log.back(), "selchanged:->layer B");
    m_tree.SelectItem(nullptr);
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);

    // A right click is told and leaves the selection to the handler.
    CRect labelA;
    ASSERT_TRUE(m_tree.GetItemRect(m_layerA, &labelA, TRUE));
    // Selecting layer B logs a change of its own, hence the clearing after it. The right click
    // then lands on layer A, so a selection that followed the mouse would show.
    m_tree.SelectItem(m_layerB);
    m_tree.log.clear();
    ClickAt(labelA.CenterPoint(), Qt::RightButton);
    EXPECT_EQ(m_tree.log, (std::vector<std::string>{"rclick"}));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_layerB);
    m_tree.SelectItem(nullptr);

    // The drop highlight is a state apart from the selection, which is empty at this point.
    m_tree.SelectDropTarget(m_layerA);
    EXPECT_EQ(m_tree.GetDropHilightItem(), m_layerA);
    EXPECT_TRUE(m_tree.GetItemState(m_layerA, TVIS_DROPHILITED));
    m_tree.SelectDropTarget(nullptr);
    EXPECT_EQ(m_tree.GetDropHilightItem(), nullptr);

    // Press on a label and move past the drag distance: TVN_BEGINDRAG, no NM_CLICK.
    CRect label;
    ASSERT_TRUE(m_tree.GetItemRect(m_layerB, &label, TRUE));
    // Qt delivers a tree widget's mouse events to its viewport, so the point is mapped from the
    // widget to the viewport first.
    QWidget* viewport = static_cast<QTreeWidget*>(m_tree.GetWidget())->viewport();
    const QPoint start = viewport->mapFrom(m_tree.GetWidget(), QPoint(label.CenterPoint().x, label.CenterPoint().y));
    m_tree.log.clear();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // Built by hand so that the event reports the left button as held during the move. The 30
    // pixels are well past Qt's default drag distance of 10.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(30, 0)),
                     viewport->mapToGlobal(QPointF(start + QPoint(30, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 0));
    ASSERT_GE(m_tree.log.size(), 1u);
    EXPECT_EQ(m_tree.log.back(), "begindrag:layer B");
    // rfind with position 0 tests for a prefix. Other entries, such as a selection change from the
    // press, may come before the drag.
    for (const std::string& entry : m_tree.log)
        EXPECT_NE(entry.rfind("click:", 0), 0u) << entry;
}

TEST_F(TreeCtrlTest, ExpandButtonIsToldButProgramExpansionIsNot)
{
    m_tree.log.clear();
    // Collapsing by a call changes the state but must leave the log empty; only the user's click
    // on the button is told.
    m_tree.Expand(m_layerA, TVE_COLLAPSE);
    EXPECT_FALSE(m_tree.GetItemState(m_layerA, TVIS_EXPANDED));
    EXPECT_TRUE(m_tree.log.empty());

    CRect row;
    ASSERT_TRUE(m_tree.GetItemRect(m_layerA, &row, FALSE));
    CPoint button(-1, -1);
    // Looks for the first pixel of the button from the left and aims 4 pixels further in, off its
    // edge. A button.x still at -1 means that none was found.
    for (int x = row.left; x < row.right && button.x < 0; ++x) {
        UINT flags = 0;
        if (m_tree.HitTest(CPoint(x, row.CenterPoint().y), &flags) == m_layerA && (flags & TVHT_ONITEMBUTTON))
            button = CPoint(x + 4, row.CenterPoint().y);
    }
    ASSERT_GE(button.x, 0);
    ClickAt(button);
    EXPECT_TRUE(m_tree.GetItemState(m_layerA, TVIS_EXPANDED));
    ASSERT_FALSE(m_tree.log.empty());
    EXPECT_EQ(m_tree.log.front(), "expanded:layer A");
}

TEST_F(TreeCtrlTest, HitTestFlags)
{
    CRect label;
    ASSERT_TRUE(m_tree.GetItemRect(m_layerA, &label, TRUE));
    UINT flags = 0;
    EXPECT_EQ(m_tree.HitTest(label.CenterPoint(), &flags), m_layerA);
    // Compared for equality, so no other bit may be set beside the expected one.
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    EXPECT_EQ(m_tree.HitTest(CPoint(label.right + 20, label.CenterPoint().y), &flags), m_layerA);
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    // This point is inside the tree, which is 280 high, but below its last row.
    EXPECT_EQ(m_tree.HitTest(CPoint(10, 250), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
    // At the left edge either the button or the indent may answer, depending on how wide the tree
    // draws them.
    EXPECT_EQ(m_tree.HitTest(CPoint(1, label.CenterPoint().y), &flags), m_layerA);
    EXPECT_TRUE(flags & (TVHT_ONITEMBUTTON | TVHT_ONITEMINDENT));
}

TEST(TreeCtrlTemplateTest, DialogTreeTakesTheKeysItsWindowObjectLeaves)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
    afx::DialogControl control;
    control.kind = afx::ControlKind::Tree;
    control.id = static_cast<int>(kTreeId);
    control.style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES;
    QWidget* widget = afx::CreateControlWidget(control, parent.GetWidget());
    ASSERT_NE(dynamic_cast<QTreeWidget*>(widget), nullptr);
    widget->setGeometry(0, 0, 200, 200);
    widget->show();

    SpaceSwallowingTree tree;
    ASSERT_TRUE(tree.SubclassWindow(widget));
    HTREEITEM root = tree.InsertItem("layer");
    EXPECT_FALSE(tree.GetCheck(root));
    // The space bar acts on the selected item, so without a selection the check below would prove
    // nothing.
    tree.SelectItem(root);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Space);
    EXPECT_FALSE(tree.GetCheck(root));
    // Detaches the window object but leaves the widget and its items, so root stays valid for the
    // second object.
    tree.UnsubclassWindow();

    // Without the handler the tree's own key handling ticks the selected item.
    CTreeCtrl standard;
    ASSERT_TRUE(standard.SubclassWindow(widget));
    QTest::keyClick(widget, Qt::Key_Space);
    EXPECT_TRUE(standard.GetCheck(root));
    standard.UnsubclassWindow();
    parent.DestroyWindow();
}

TEST_F(TreeCtrlTest, NormalImageListKeepsRoomForAnImageOnEveryItem)
{
    CRect before;
    ASSERT_TRUE(m_tree.GetItemRect(m_layerB, &before, TRUE));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 10, 10));
    EXPECT_EQ(m_tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(m_tree.GetImageList(TVSIL_NORMAL), &images);
    CRect after;
    ASSERT_TRUE(m_tree.GetItemRect(m_layerB, &after, TRUE));
    // No item was given an image, yet the label must move right by at least the 16 pixels of one.
    EXPECT_GE(after.left - before.left, 16);
    UINT flags = 0;
    // Eight pixels left of the label is the middle of the room for a 16-pixel image.
    EXPECT_EQ(m_tree.HitTest(CPoint(after.left - 8, after.CenterPoint().y), &flags), m_layerB);
    EXPECT_EQ(flags, TVHT_ONITEMICON);
    // The tree refers to this very list, as GetImageList showed, so it must let go before the
    // local list is destroyed.
    m_tree.SetImageList(nullptr, TVSIL_NORMAL);
}

}  // namespace
