// Edit controls: wrapped line counts, byte positions on Chinese text, notifications.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <vector>

#include "afx/controls/CEdit.h"

namespace {

constexpr UINT kEditId = 300;

// Records the notification codes in order of arrival. The map binds kEditId alone, so a control
// with another id leaves no entry.
class EditParent : public CWnd {
public:
    std::vector<int> m_codes;

protected:
    void OnEditChange() { m_codes.push_back(EN_CHANGE); }
    void OnEditUpdate() { m_codes.push_back(EN_UPDATE); }
    void OnEditSetFocus() { m_codes.push_back(EN_SETFOCUS); }
    void OnEditKillFocus() { m_codes.push_back(EN_KILLFOCUS); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EditParent, CWnd)
ON_EN_UPDATE(kEditId, &EditParent::OnEditUpdate)
ON_EN_CHANGE(kEditId, &EditParent::OnEditChange)
ON_EN_SETFOCUS(kEditId, &EditParent::OnEditSetFocus)
ON_EN_KILLFOCUS(kEditId, &EditParent::OnEditKillFocus)
END_MESSAGE_MAP()

class EditControlTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a parent
    // window.
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    }

    EditParent m_parent;
};

TEST_F(EditControlTest, MultiLineCountsWrappedLines)
{
    CEdit wrapping;
    ASSERT_TRUE(wrapping.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{0, 0, 120, 200}, &m_parent, kEditId));
    CEdit scrolling;
    // ES_AUTOHSCROLL turns wrapping off, so this control shows the line count that comes from the
    // breaks alone.
    ASSERT_TRUE(scrolling.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, RECT{0, 0, 120, 200}, &m_parent,
                                 kEditId + 1));
    const char* text = "小区名称: 北京市海淀区中关村大街一号基站第三扇区\r\nCI=12345\r\n";
    wrapping.SetWindowText(text);
    scrolling.SetWindowText(text);

    EXPECT_EQ(scrolling.GetLineCount(), 3);  // two lines and the empty one after the last break
    const int wrapped = wrapping.GetLineCount();
    EXPECT_GT(wrapped, 3);
    // The wrapped lines together are the text without its breaks.
    CString joined;
    for (int line = 0; line < wrapped; ++line) {
        char buffer[256];
        // The length returned bounds the text taken from the buffer, so no terminator is relied
        // on.
        const int n = wrapping.GetLine(line, buffer, sizeof buffer);
        joined += CString(buffer, n);
        // LineLength takes a character position, not a line number, hence the detour through
        // LineIndex.
        EXPECT_EQ(wrapping.LineLength(wrapping.LineIndex(line)), n);
    }
    EXPECT_EQ(joined, "小区名称: 北京市海淀区中关村大街一号基站第三扇区CI=12345");
    CString back;
    wrapping.GetWindowText(back);
    EXPECT_EQ(back, text);

    // Wider, the same text needs fewer lines.
    wrapping.MoveWindow(0, 0, 390, 200);
    EXPECT_LT(wrapping.GetLineCount(), wrapped);
}

TEST_F(EditControlTest, PositionsCountBytesOfTheText)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{0, 0, 200, 24}, &m_parent, kEditId));
    edit.SetWindowText("经度120.5");
    // Each of the two characters takes three bytes in UTF-8, so the range is 0 to 6 and the whole
    // text is 6 + 5 = 11 bytes long.
    edit.SetSel(0, 6);  // the two Chinese characters
    int start = -1;
    int end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    edit.ReplaceSel("纬度");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "纬度120.5");
    edit.SetSel(text.GetLength(), text.GetLength());  // caret at the end, as the code puts it
    // This overload packs the start into the low word and the end into the high word. An empty
    // selection at the end gives 11 in both.
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(11, 11)));
    EXPECT_EQ(edit.GetLineCount(), 1);
    EXPECT_EQ(edit.LineLength(0), 11);

    edit.LimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4u);
    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST_F(EditControlTest, TextChangesReachTheParentAsUpdateThenChange)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 24}, &m_parent, kEditId));
    edit.SetWindowText("abc");
    edit.SetWindowText("abc");  // no change, no notification
    // From 0 to -1 selects everything, so the replacement turns "abc" into "x" as a single change
    // with one pair of notifications.
    edit.SetSel(0, -1);
    edit.ReplaceSel("x");
    EXPECT_EQ(m_parent.m_codes, (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditControlTest, FocusChangesReachTheParent)
{
    CEdit first;
    CEdit second;
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 200, 24}, &m_parent, kEditId));
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 30, 200, 24}, &m_parent, kEditId + 1));
    m_parent.ShowWindow(SW_SHOW);
    // Focus moves between widgets of an active window, so the parent is shown and activated, and
    // pending events are processed, before the first SetFocus.
    m_parent.m_hWnd->activateWindow();
    QApplication::processEvents();
    first.SetFocus();
    second.SetFocus();
    // The second control also gains focus, but under kEditId + 1, which the parent's map does not
    // bind.
    EXPECT_EQ(m_parent.m_codes, (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
}

}  // namespace
