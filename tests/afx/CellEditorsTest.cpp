// Per-cell editors of the host's lists: a drop-down in a cell that reports the edited
// cell, in-place edits refused by read-only columns and rows, and per-cell check boxes
// that flip before the parent hears the click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "afx/controls/list/CComboListCtrl.h"
#include "afx/controls/list/CXListCtrl.h"

namespace {

// Fill creates the lists with this id and the message map listens for it; with differing ids the
// parent would not hear the clicks.
constexpr UINT kListId = 3149;

class EditorParent : public CWnd {
public:
    std::vector<std::string> log;
    CXListCtrl* boxes = nullptr;
    CComboListCtrl* combos = nullptr;

    afx_msg LRESULT OnCellEdited(WPARAM row, LPARAM column)
    {
        log.push_back("edited:" + std::to_string(row) + "," + std::to_string(column));
        return 1;
    }
    // Runs while the click is being handled, so the logged value is the box's state at that
    // moment. Both pointers are null unless a test sets them, and a click is logged only when
    // boxes is set.
    afx_msg void OnClick(NMHDR* header, LRESULT* result)
    {
        auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
        if (boxes)
            log.push_back("click:box=" + std::to_string(boxes->GetCheckbox(item->iItem, item->iSubItem)));
        // As the cell dialog does: only row 1's value may be edited.
        if (combos)
            combos->SetColumnReadOnly(1, item->iItem != 1);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EditorParent, CWnd)
ON_MESSAGE(WM_CELL_EDITED, &EditorParent::OnCellEdited)
ON_NOTIFY(NM_CLICK, kListId, &EditorParent::OnClick)
END_MESSAGE_MAP()

class CellEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 420, 300}, nullptr, 0));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // Creates the list under the parent with 3 rows and 4 columns. The columns take 360 of the 400
    // pixels, so a test can click any cell without scrolling.
    void Fill(CListCtrl& list)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 400, 280}, &m_parent, kListId));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        for (int column = 0; column < 4; ++column)
            list.InsertColumn(column, std::string("c").append(std::to_string(column)).c_str(), LVCFMT_LEFT, 90);
        for (int row = 0; row < 3; ++row) {
            list.InsertItem(row, std::string("r").append(std::to_string(row)).c_str());
            for (int column = 1; column < 4; ++column)
                list.SetItemText(row, column, "v");
        }
        QApplication::processEvents();
    }
    void Click(CListCtrl& list, int row, int column)
    {
        CRect cell;
        ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, cell));
        // In a list view the bounds of column 0 cover the whole row, so its centre would fall near
        // 180, in another column; 30 pixels from the left edge stays in the first one.
        const CPoint at = column == 0 ? CPoint(cell.left + 30, cell.CenterPoint().y) : cell.CenterPoint();
        QWidget* viewport = static_cast<QTreeWidget*>(list.GetWidget())->viewport();
        // Mouse events go to the tree's viewport, while the cell rectangle is in the coordinates
        // of the list widget, so the point is mapped from one to the other.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                          viewport->mapFrom(list.GetWidget(), QPoint(at.x, at.y)));
        QApplication::processEvents();
    }
    template <typename Editor>
    Editor* OpenEditor(CListCtrl& list)
    {
        // A widget released with deleteLater remains a child until its deferred delete is
        // delivered. Delivering it first keeps an editor that is already closed from being found
        // as an open one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* viewport = static_cast<QTreeWidget*>(list.GetWidget())->viewport();
        // Gives null when no editor is open. Only direct children count, so a line edit inside
        // another editor is not taken for a cell's own.
        return viewport->findChild<Editor*>(QString(), Qt::FindDirectChildrenOnly);
    }

    EditorParent m_parent;
};

TEST_F(CellEditorsTest, ComboInACellReportsRowAndColumn)
{
    CListCtrlEx list;
    Fill(list);
    CStringArray types;
    for (const char* text : {"左开右开", "左开右闭", "左闭右开", "左闭右闭"})
        types.Add(text);
    ASSERT_TRUE(list.SetComboBox(1, 2, types));

    // The drop-down was given to row 1, column 2 only; the neighbouring cell must stay without an
    // editor.
    Click(list, 1, 1);
    EXPECT_EQ(OpenEditor<QComboBox>(list), nullptr);
    Click(list, 1, 2);
    QComboBox* combo = OpenEditor<QComboBox>(list);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 4);
    // Index 2 is the third entry, 左闭右开. The signal plays the user's pick, which writes the cell's
    // text and then shows up in the parent's log.
    emit combo->activated(2);
    QApplication::processEvents();
    EXPECT_EQ(list.GetItemText(1, 2), "左闭右开");
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"edited:1,2"}));
    list.DestroyWindow();
}

TEST_F(CellEditorsTest, InPlaceEditHonoursReadOnlyColumns)
{
    CComboListCtrl list;
    // Must be set before the first click, because the parent's handler decides at each click
    // whether column 1 is read-only.
    m_parent.combos = &list;
    Fill(list);
    // The parent's click handler runs first and decides: row 0 stays read-only.
    Click(list, 0, 1);
    EXPECT_EQ(OpenEditor<QLineEdit>(list), nullptr);
    // A click in row 1 opens column 1 for editing, but the first column still gets no editor.
    Click(list, 1, 0);
    EXPECT_EQ(OpenEditor<QLineEdit>(list), nullptr);

    Click(list, 1, 1);
    QLineEdit* edit = OpenEditor<QLineEdit>(list);
    ASSERT_NE(edit, nullptr);
    edit->setText("37");
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(list.GetItemText(1, 1), "37");
    // One entry only: the two refused clicks reported no edit.
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"edited:1,1"}));

    // Escape leaves the cell as it was and says nothing.
    Click(list, 1, 1);
    edit = OpenEditor<QLineEdit>(list);
    ASSERT_NE(edit, nullptr);
    edit->setText("99");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(list.GetItemText(1, 1), "37");
    EXPECT_EQ(m_parent.log.size(), 1u);
    // The list is local to the test while the parent lives on in the fixture, so the pointer is
    // cleared before the list goes.
    m_parent.combos = nullptr;
    list.DestroyWindow();
}

TEST_F(CellEditorsTest, CheckBoxesFlipBeforeTheClickAndReadOnlyRowsRefuseEdits)
{
    CXListCtrl list;
    m_parent.boxes = &list;
    Fill(list);
    list.SetCheckbox(0, 1, 1);
    list.SetCheckbox(1, 1, 0);
    // Row 2 was never given a box, which reads as -1, distinct from 0 for an unchecked one.
    EXPECT_EQ(list.GetCheckbox(2, 1), -1);

    struct Case {
        int row;
        int expectedAtClick;
    };
    // The cases build on each other, so their order matters: row 1 goes from 0 to 1 and back, row
    // 0 from 1 to 0 and back, and row 2, without a box, stays at -1.
    for (const Case& c : {Case{1, 1}, Case{1, 0}, Case{0, 0}, Case{0, 1}, Case{2, -1}}) {
        m_parent.log.clear();
        Click(list, c.row, 1);
        ASSERT_EQ(m_parent.log.size(), 1u);
        EXPECT_EQ(m_parent.log[0], "click:box=" + std::to_string(c.expectedAtClick)) << "row " << c.row;
        EXPECT_EQ(list.GetCheckbox(c.row, 1), c.expectedAtClick);
    }

    list.SetEdit(0, 3);
    list.SetEdit(1, 3);
    // Both cells were made editable in the same way, so the lock on row 0 alone explains why only
    // row 1 opens an editor.
    list.SetReadOnly(0);
    Click(list, 0, 3);
    EXPECT_EQ(OpenEditor<QLineEdit>(list), nullptr);
    Click(list, 1, 3);
    EXPECT_NE(OpenEditor<QLineEdit>(list), nullptr);
    m_parent.boxes = nullptr;
    list.DestroyWindow();
}

TEST_F(CellEditorsTest, KeptMultiSelectionSurvivesAClickOnASelectedRow)
{
    CXListCtrl list;
    Fill(list);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    // With this on, clicking row 2 leaves rows 0 and 2 selected; once it is off, the same click
    // reduces the selection to a single row.
    list.EnableKeepMultiSelectStatus(TRUE);
    Click(list, 2, 2);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    list.EnableKeepMultiSelectStatus(FALSE);
    Click(list, 2, 2);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    list.DestroyWindow();
}

}  // namespace
