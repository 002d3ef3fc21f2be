// Messages sent to controls through any window object over them, as the code sends them.
#include <gtest/gtest.h>

#include <vector>

#include "afx/controls/CButton.h"
#include "afx/controls/CComboBox.h"
#include "afx/controls/CEdit.h"
#include "afx/controls/CListBox.h"
#include "afx/controls/ControlMessages.h"

namespace {

// Sends combo box, edit, list box and button messages through the plain CWnd pointers that the
// parent's GetDlgItem returns, then checks the effect both by message results and through the
// typed control objects. The parent window is created first because each control is made as its
// child. Text packs a string pointer into a message parameter without copying, so the string must
// live until SendMessage returns, as literals do. The second test covers how clicks move check
// boxes and radio groups from state to state.
LPARAM Text(const char* text)
{
    return reinterpret_cast<LPARAM>(text);
}

TEST(ControlMessagesTest, ControlsAnswerTheirMessagesThroughTemporaryWindows)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
    CComboBox combo;
    CEdit edit;
    CListBox list;
    CButton check;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN | CBS_SORT, RECT{0, 0, 100, 24}, &parent, 1));
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, RECT{0, 30, 100, 60}, &parent, 2));
    ASSERT_TRUE(list.Create(WS_CHILD, RECT{0, 100, 100, 60}, &parent, 3));
    ASSERT_TRUE(check.Create("显示", WS_CHILD | BS_AUTOCHECKBOX, RECT{120, 0, 80, 20}, &parent, 4));

    CWnd* zones = parent.GetDlgItem(1);
    EXPECT_EQ(zones->SendMessage(CB_ADDSTRING, 0, Text("区域B")), 0);
    EXPECT_EQ(zones->SendMessage(CB_ADDSTRING, 0, Text("区域A")), 0);  // sorted
    // Inserting puts the item at the given index and leaves the sorting aside, while the two added
    // strings were placed in order.
    EXPECT_EQ(zones->SendMessage(CB_INSERTSTRING, 2, Text("全部")), 2);
    // The search ignores case, so "区域b" finds "区域B", which sorting has moved to index 1. The -1
    // starts the search at the first item.
    EXPECT_EQ(zones->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Text("区域b")), 1);
    EXPECT_EQ(zones->SendMessage(CB_GETCURSEL), CB_ERR);
    // Selects by prefix: "全" is enough to find "全部" at index 2.
    EXPECT_EQ(zones->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), Text("全")), 2);
    EXPECT_EQ(zones->SendMessage(CB_SETCURSEL, 0), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    // An edit field answers its selection; the whole text selected and cleared empties it.
    EXPECT_NE(zones->SendMessage(CB_GETEDITSEL), CB_ERR);
    // The start is in the low word and the end in the high word; -1 as the end reaches to the end
    // of the text.
    EXPECT_TRUE(zones->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1))));
    zones->SendMessage(WM_CLEAR);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "");
    zones->SendMessage(CB_RESETCONTENT);
    EXPECT_EQ(combo.GetCount(), 0);

    CWnd* note = parent.GetDlgItem(2);
    note->SetWindowText("第一行\r\n第二行");
    EXPECT_EQ(note->SendMessage(EM_GETLINECOUNT), 2);
    // Positions count bytes, not characters. Three characters of three bytes make 9, the line
    // break adds 2, and the second line runs from 11 to 11 + 9 = 20.
    note->SendMessage(EM_SETSEL, 11, 20);  // "第二行" starts after 9 bytes and the line break
    DWORD start = 0;
    DWORD end = 0;
    note->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 11u);
    EXPECT_EQ(end, 20u);
    note->SendMessage(WM_CLEAR);
    note->GetWindowText(text);
    // Only the selected bytes go; the line break before them stays.
    EXPECT_EQ(text, "第一行\r\n");

    CWnd* networks = parent.GetDlgItem(3);
    EXPECT_EQ(networks->SendMessage(LB_ADDSTRING, 0, Text("LTE")), 0);
    EXPECT_EQ(networks->SendMessage(LB_SETCURSEL, 0), 0);
    EXPECT_EQ(list.GetCurSel(), 0);

    CWnd* labels = parent.GetDlgItem(4);
    labels->SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(labels->SendMessage(BM_GETCHECK), BST_CHECKED);
    labels->SendMessage(BM_CLICK);  // an automatic check box toggles
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
}

TEST(ButtonBehaviourTest, ThreeStateCyclesAndRadioGroupsEndAtTheNextGroup)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
    CButton partial;
    ASSERT_TRUE(partial.Create("部分", WS_CHILD | BS_AUTO3STATE, RECT{0, 0, 80, 20}, &parent, 10));
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        partial.SendMessage(BM_CLICK);
        states.push_back(partial.GetCheck());
    }
    EXPECT_EQ(states, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));

    CButton radios[4];
    // WS_GROUP starts a group that runs up to the next button with the same style, so buttons 0
    // and 1 form one group and 2 and 3 another.
    const DWORD styles[4] = {WS_GROUP, 0, WS_GROUP, 0};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(radios[i].Create("选项", WS_CHILD | BS_AUTORADIOBUTTON | styles[i], RECT{0, 30 + 20 * i, 80, 20},
                                     &parent, static_cast<UINT>(20 + i)));
    }
    // Checks both buttons of the second group on purpose, a state that clicks alone do not
    // produce, to see which of them later clicks clear.
    radios[0].SetCheck(BST_CHECKED);
    radios[2].SetCheck(BST_CHECKED);
    radios[3].SetCheck(BST_CHECKED);  // setting a check never touches the other buttons
    EXPECT_EQ(radios[2].GetCheck(), BST_CHECKED);
    radios[1].SendMessage(BM_CLICK);  // a click clears the others of its own group only
    EXPECT_EQ(radios[0].GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(radios[1].GetCheck(), BST_CHECKED);
    EXPECT_EQ(radios[2].GetCheck(), BST_CHECKED);
    radios[1].SendMessage(BM_CLICK);  // clicking the checked one keeps it checked
    EXPECT_EQ(radios[1].GetCheck(), BST_CHECKED);
    // Button 2 is already checked, yet the click still clears button 3, the other one in its
    // group.
    radios[2].SendMessage(BM_CLICK);
    EXPECT_EQ(radios[3].GetCheck(), BST_UNCHECKED);
}

}  // namespace
