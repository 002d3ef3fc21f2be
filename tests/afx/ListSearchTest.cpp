// Combo box and list box item searches, sorted insertion and the temporary-window idiom.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "afx/controls/CComboBox.h"
#include "afx/controls/CListBox.h"
#include "afx/dialogs/DialogTesting.h"

namespace {

constexpr UINT kComboId = 100;
constexpr UINT kListId = 101;

class ListSearchTest : public ::testing::Test {
protected:
    // Both boxes get the same items in the same order, so a single table of expected indexes
    // serves for both.
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{0, 0, 120, 24}, &m_parent, kComboId));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, RECT{0, 30, 120, 150}, &m_parent, kListId));
        for (const char* item : kItems) {
            m_combo.AddString(item);
            m_list.AddString(item);
        }
    }

    // The order matters, as the tests expect fixed indexes. Bei comes last so that a prefix search
    // for bei stops at 0 while an exact one has to go on to 6.
    static constexpr const char* kItems[] = {"Beijing", "beijing east", "上海", "上海浦东", "SHANGHAI", "北京", "Bei"};
    CWnd m_parent;
    CComboBox m_combo;
    CListBox m_list;
};

struct SearchCase {
    // The search looks first at the item after this one; -1 starts at the top.
    int startAfter;
    const char* text;
    int prefix;  // FindString
    int exact;  // FindStringExact
};

TEST_F(ListSearchTest, PrefixAndExactSearchesIgnoreCaseAndWrapAfterTheStart)
{
    // With start 0 and beijing, the search visits 1 to 6 and then 0. The prefix already matches
    // beijing east at 1, but the exact text is found only on reaching 0.
    const SearchCase cases[] = {
        {-1, "bei", 0, 6},  // prefix finds the first, exact the short item
        {0, "bei", 1, 6},  // the search begins after the start index
        {1, "bei", 6, 6},
        {6, "bei", 0, 6},  // ... and wraps round to the first item
        {-1, "BEIJING", 0, 0},
        {0, "beijing", 1, 0},  // exact wraps round to the start item itself
        {-1, "shanghai", 4, 4},
        {-1, "上海", 2, 2},
        {2, "上海", 3, 2},
        {3, "上海浦东", 3, 3},  // the start item is the last one looked at
        {-1, "北", 5, -1},
        {-1, "广州", -1, -1},
        {-1, "", 0, -1},  // an empty prefix matches the first item looked at
        {42, "beijing east", 1, 1},  // a start outside the list searches the whole list
    };
    for (const SearchCase& c : cases) {
        // Names the table row in a failure message, since the checks in the loop share their
        // source lines.
        SCOPED_TRACE(::testing::Message() << "start " << c.startAfter << " text '" << c.text << "'");
        EXPECT_EQ(m_combo.FindString(c.startAfter, c.text), c.prefix);
        EXPECT_EQ(m_combo.FindStringExact(c.startAfter, c.text), c.exact);
        EXPECT_EQ(m_list.FindString(c.startAfter, c.text), c.prefix);
        EXPECT_EQ(m_list.FindStringExact(c.startAfter, c.text), c.exact);
    }
}

TEST_F(ListSearchTest, SelectStringSelectsByPrefix)
{
    EXPECT_EQ(m_combo.SelectString(-1, "上海"), 2);
    EXPECT_EQ(m_combo.GetCurSel(), 2);
    CString text;
    m_combo.GetWindowText(text);
    EXPECT_EQ(text, "上海");
    EXPECT_EQ(m_combo.SelectString(-1, "广州"), CB_ERR);
    EXPECT_EQ(m_combo.GetCurSel(), 2);  // a failed search keeps the selection

    // Starting after index 2 passes over 上海 itself, so the longer item at 3 is the first match.
    EXPECT_EQ(m_list.SelectString(2, "上海"), 3);
    EXPECT_EQ(m_list.GetCurSel(), 3);
}

TEST_F(ListSearchTest, SortedBoxesInsertInOrderIgnoringCase)
{
    CComboBox sorted;
    ASSERT_TRUE(sorted.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, RECT{0, 0, 100, 24}, &m_parent, 200));
    // Each call returns the index at which the item landed. After delta, Alpha goes in front at 0,
    // charlie between them at 1, and Bravo again at 1, ahead of charlie.
    EXPECT_EQ(sorted.AddString("delta"), 0);
    EXPECT_EQ(sorted.AddString("Alpha"), 0);
    EXPECT_EQ(sorted.AddString("charlie"), 1);
    EXPECT_EQ(sorted.AddString("Bravo"), 1);
    EXPECT_EQ(sorted.AddString("alpha"), 1);  // after the equal item already there
    EXPECT_EQ(sorted.InsertString(0, "zulu"), 0);  // an explicit index is kept
    std::vector<CString> items;
    for (int i = 0; i < sorted.GetCount(); ++i) {
        CString item;
        sorted.GetLBText(i, item);
        items.push_back(item);
    }
    EXPECT_EQ(items, (std::vector<CString>{"zulu", "Alpha", "alpha", "Bravo", "charlie", "delta"}));
    EXPECT_EQ(sorted.GetCurSel(), CB_ERR);  // adding items selects nothing
}

TEST_F(ListSearchTest, TemporaryWindowsOfTheParentWorkAsControls)
{
    // The code's idiom: a control reached through GetDlgItem, cast to its class.
    auto* combo = static_cast<CComboBox*>(m_parent.GetDlgItem(kComboId));
    ASSERT_NE(combo, nullptr);
    const int index = combo->AddString("广州");
    // The seven items from SetUp take 0 to 6, so the new one is 7.
    EXPECT_EQ(index, 7);
    EXPECT_EQ(combo->SetItemData(index, 2379), CB_OKAY);
    // Written through the pointer from GetDlgItem and read through the member: both objects act on
    // the same window, so item data must not depend on which one is used.
    EXPECT_EQ(m_combo.GetItemData(index), 2379u);
    int value = 7;
    m_combo.SetItemDataPtr(1, &value);
    // The pointer is fetched anew, which shows that the stored value does not hang on an earlier
    // lookup.
    EXPECT_EQ(static_cast<CComboBox*>(m_parent.GetDlgItem(kComboId))->GetItemDataPtr(1), &value);
    // An index past the end gives CB_ERR, converted to the unsigned return type, so callers have
    // to compare with the same cast.
    EXPECT_EQ(m_combo.GetItemData(99), static_cast<DWORD_PTR>(CB_ERR));

    char buffer[32] = {};
    // Lengths are in bytes without the terminator: two characters of three UTF-8 bytes each make
    // 6.
    EXPECT_EQ(combo->GetLBText(2, buffer), 6);
    EXPECT_STREQ(buffer, "上海");
    EXPECT_EQ(combo->GetLBTextLen(2), 6);
    // Returns the number of items left, here 8 - 1 = 7.
    EXPECT_EQ(combo->DeleteString(2), 7);
    // The item 上海浦东 is still there but matches only as a prefix.
    EXPECT_EQ(combo->FindStringExact(-1, "上海"), -1);
    combo->ResetContent();
    EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST_F(ListSearchTest, ListBoxWithSeveralSelections)
{
    CListBox multi;
    ASSERT_TRUE(multi.Create(WS_CHILD | LBS_MULTIPLESEL, RECT{0, 0, 100, 100}, &m_parent, 201));
    for (const char* item : kItems)
        multi.AddString(item);
    EXPECT_EQ(multi.SetCurSel(1), LB_ERR);  // single selection only
    // Item 4 is selected before item 1, yet GetSelItems below has to list them in index order.
    EXPECT_EQ(multi.SetSel(4), LB_OKAY);
    EXPECT_EQ(multi.SetSel(1), LB_OKAY);
    EXPECT_EQ(multi.GetSelCount(), 2);
    int selected[8] = {};
    EXPECT_EQ(multi.GetSelItems(8, selected), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 4);
    EXPECT_GT(multi.GetSel(4), 0);
    // Index -1 applies the change to all items.
    EXPECT_EQ(multi.SetSel(-1, FALSE), LB_OKAY);
    EXPECT_EQ(multi.GetSelCount(), 0);
    // A single-selection list has no selection count and answers with an error, not with 0 or 1.
    EXPECT_EQ(m_list.GetSelCount(), LB_ERR);
}

// A parent that counts the list box's selection notifications.
class ListParent : public CWnd {
public:
    // Stays at 0 until the list reports a selection made by the user.
    int m_selectionChanges = 0;

protected:
    void OnSelectionChange() { ++m_selectionChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListParent, CWnd)
ON_LBN_SELCHANGE(kListId, &ListParent::OnSelectionChange)
END_MESSAGE_MAP()

TEST(ListNotificationTest, OnlyTheUsersSelectionIsReported)
{
    ListParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, RECT{0, 0, 150, 150}, &parent, kListId));
    for (const char* item : {"GSM", "LTE", "WCDMA"})
        list.AddString(item);
    // Changes made by the program are silent, even the removal of the item that is currently
    // selected.
    list.SetCurSel(1);
    list.DeleteString(1);
    EXPECT_EQ(parent.m_selectionChanges, 0);

    // The window handle is the Qt widget itself, so the test can reach the rows that the user
    // would click.
    auto* widget = static_cast<QListWidget*>(list.m_hWnd);
    QApplication::processEvents();  // the list lays its items out when shown
    const QRect item = widget->visualItemRect(widget->item(0));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(parent.m_selectionChanges, 1);
    EXPECT_EQ(list.GetCurSel(), 0);
}

// A parent that logs a combo box's notifications.
class ComboParent : public CWnd {
public:
    // Notification codes in order of arrival; each handler adds its own, so a test can compare the
    // whole sequence.
    std::vector<int> m_codes;

protected:
    void OnSelChange() { m_codes.push_back(CBN_SELCHANGE); }
    void OnEditChange() { m_codes.push_back(CBN_EDITCHANGE); }
    void OnDropDown() { m_codes.push_back(CBN_DROPDOWN); }
    void OnCloseUp() { m_codes.push_back(CBN_CLOSEUP); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ComboParent, CWnd)
ON_CBN_SELCHANGE(kComboId, &ComboParent::OnSelChange)
ON_CBN_EDITCHANGE(kComboId, &ComboParent::OnEditChange)
ON_CBN_DROPDOWN(kComboId, &ComboParent::OnDropDown)
ON_CBN_CLOSEUP(kComboId, &ComboParent::OnCloseUp)
END_MESSAGE_MAP()

TEST(ComboNotificationTest, PickingAndTypingAsTheUserDoes)
{
    ComboParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{0, 0, 150, 24}, &parent, kComboId));
    combo.AddString("区域一");
    combo.AddString("区域二");
    // Selecting from code must not notify the parent.
    combo.SetCurSel(0);
    EXPECT_TRUE(parent.m_codes.empty());

    // Picks the item the way a user would, by way of the drop-down list, unlike SetCurSel above.
    ASSERT_TRUE(afx::testing::SelectComboItem(&combo, 1));
    // The list closes before the change is reported, so a handler of the selection change runs
    // with the list already shut.
    EXPECT_EQ(parent.m_codes, (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(combo.GetCurSel(), 1);

    // Typing into the edit field: each key an edit change, and no item stays selected.
    parent.m_codes.clear();
    ASSERT_TRUE(afx::testing::TypeText(&combo, "新区"));
    EXPECT_EQ(parent.m_codes, (std::vector<int>{CBN_EDITCHANGE, CBN_EDITCHANGE}));
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "新区");
    // The start is in the low word and the end in the high word. Both are 6, two characters of
    // three bytes each: the caret stands at the end with nothing selected, and positions count
    // bytes, not characters.
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(6, 6)));
}

}  // namespace
