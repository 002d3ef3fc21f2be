// Dialog data exchange on the example dialog 9100: values into the controls and back,
// and what a bad number does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <vector>

#include "ExampleDialogIds.h"
#include "afx/controls/CComboBox.h"
#include "afx/dataexchange/CDataExchange.h"
#include "afx/dataexchange/DDV.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/resources/CResourceHandle.h"

namespace {

// The example dialog with whatever exchange a test gives it.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(IDD_EXAMPLE) {}
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The fixture creates the dialog before a test sets its exchange, so the function can
        // still be empty here, and calling an empty std::function throws.
        if (exchange)
            exchange(pDX);
    }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers each message box at once and keeps its text, so a failed exchange does not wait
        // for a user.
        afx::testing::SetMessageBoxHook([this](const afx::testing::MessageBoxRecord& box) {
            m_messages.push_back(box.text);
            return IDOK;
        });
        ASSERT_TRUE(m_dialog.Create(IDD_EXAMPLE));
        m_dialog.ShowWindow(SW_SHOW);
        // Focus is tracked only in an active window, and one test reads QApplication::focusWidget.
        // The events are processed so that the activation takes effect before the test starts.
        m_dialog.m_hWnd->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { afx::testing::SetMessageBoxHook({}); }

    CString Text(int id) const
    {
        CString text;
        m_dialog.GetDlgItemText(id, text);
        return text;
    }

    // Declared before the dialog, so it is built first and destroyed last; it is there for the
    // whole life of the dialog.
    CResourceHandle m_resources;
    ExchangeDialog m_dialog;
    std::vector<CString> m_messages;
};

TEST_F(DataExchangeTest, ValuesGoIntoTheControlsAndComeBack)
{
    CString name = "经度:";
    int vertical = -120;
    int check = BST_CHECKED;
    int partial = BST_INDETERMINATE;
    int split = 1;
    int method = 1;
    auto* combo = static_cast<CComboBox*>(m_dialog.GetDlgItem(IDC_METHOD));
    // The items must be in the list before the first UpdateData, since the exchange selects one of
    // them by index.
    combo->AddString("自定义分段");
    combo->AddString("平均分段");
    // One function serves both directions: UpdateData(FALSE) carries the variables into the
    // controls and UpdateData(TRUE) reads them back. The variables are captured by reference, so
    // the test can change and check them between calls.
    m_dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_HORIZONTAL, name);
        DDX_Text(pDX, IDC_VERTICAL, vertical);
        DDX_Check(pDX, IDC_SHOW_LABELS, check);
        DDX_Check(pDX, IDC_PARTIAL, partial);
        // The id is that of the first button in the group and the value is a zero-based place in
        // it, so 1 means IDC_CUSTOM_SPLIT.
        DDX_Radio(pDX, IDC_EVEN_SPLIT, split);
        DDX_CBIndex(pDX, IDC_METHOD, method);
    };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_HORIZONTAL), "经度:");
    EXPECT_EQ(Text(IDC_VERTICAL), "-120");
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(IDC_SHOW_LABELS), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(IDC_PARTIAL), static_cast<UINT>(BST_INDETERMINATE));
    EXPECT_FALSE(m_dialog.IsDlgButtonChecked(IDC_EVEN_SPLIT));
    EXPECT_TRUE(m_dialog.IsDlgButtonChecked(IDC_CUSTOM_SPLIT));
    EXPECT_EQ(Text(IDC_METHOD), "平均分段");

    m_dialog.SetDlgItemText(IDC_HORIZONTAL, "纬度 30.5");
    // The blanks around the number are accepted and dropped, and the value read is 250.
    m_dialog.SetDlgItemText(IDC_VERTICAL, " 250 ");
    m_dialog.CheckDlgButton(IDC_SHOW_LABELS, BST_UNCHECKED);
    // Clears the buttons from the first id to the second and checks the third. With 0 as the
    // third, as used below, no button of the range ends up checked.
    m_dialog.CheckRadioButton(IDC_EVEN_SPLIT, IDC_CUSTOM_SPLIT, IDC_EVEN_SPLIT);
    combo->SetCurSel(0);
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(name, "纬度 30.5");
    EXPECT_EQ(vertical, 250);
    EXPECT_EQ(check, BST_UNCHECKED);
    EXPECT_EQ(partial, BST_INDETERMINATE);
    EXPECT_EQ(split, 0);
    EXPECT_EQ(method, 0);

    // No button of the group checked and no item selected read back as -1.
    m_dialog.CheckRadioButton(IDC_EVEN_SPLIT, IDC_CUSTOM_SPLIT, 0);
    combo->SetCurSel(-1);
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(split, -1);
    EXPECT_EQ(method, -1);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DataExchangeTest, ComboTextsSelectByPrefixOrExactly)
{
    auto* combo = static_cast<CComboBox*>(m_dialog.GetDlgItem(IDC_METHOD));
    combo->AddString("自定义分段");
    combo->AddString("平均分段");
    // A prefix is enough to select the item at index 1. Reading back then replaces the prefix with
    // the item's full text, so the variable is not the same after a round trip.
    CString value = "平均";
    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_CBString(pDX, IDC_METHOD, value); };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(combo->GetCurSel(), 1);
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(value, "平均分段");

    value = "自定义";
    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_CBStringExact(pDX, IDC_METHOD, value); };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(combo->GetCurSel(), 1);  // no item is that exactly; a drop-down list keeps its text
    value = "自定义分段";
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(combo->GetCurSel(), 0);
}

TEST_F(DataExchangeTest, NumbersAreReadInTheCLocaleAndBadOnesFailTheExchange)
{
    // One text with the expected outcome of reading it as an int and as a double. The two can
    // differ: "1.5" fails as an int but passes as a double.
    struct Case {
        const char* text;
        bool integerOk;
        int integer;
        bool realOk;
        double real;
    };
    const Case cases[] = {
        {"42", true, 42, true, 42},
        {" -7\t", true, -7, true, -7},
        {"+3", true, 3, true, 3},
        {"1.5", false, 0, true, 1.5},
        {"-1e3", false, 0, true, -1000},
        {"1,5", false, 0, false, 0},  // no locale decimal comma
        {"4x", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"2147483648", false, 0, true, 2147483648.0},  // beyond int
        {"nan", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 99 is a marker that no case produces, so finding it afterwards proves that a failed read
        // left the variable alone.
        int integer = 99;
        double real = 99;
        m_dialog.SetDlgItemText(IDC_HORIZONTAL, c.text);
        m_messages.clear();
        m_dialog.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_HORIZONTAL, integer); };
        EXPECT_EQ(m_dialog.UpdateData(TRUE), c.integerOk ? TRUE : FALSE);
        EXPECT_EQ(integer, c.integerOk ? c.integer : 99);
        EXPECT_EQ(m_messages, c.integerOk ? std::vector<CString>{} : std::vector<CString>{"请输入一个整数。"});

        // The hook only appends, so the list is emptied before each of the two reads; otherwise
        // the message of the int read would be counted with the double read.
        m_messages.clear();
        m_dialog.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_HORIZONTAL, real); };
        EXPECT_EQ(m_dialog.UpdateData(TRUE), c.realOk ? TRUE : FALSE);
        EXPECT_DOUBLE_EQ(real, c.realOk ? c.real : 99);
        EXPECT_EQ(m_messages, c.realOk ? std::vector<CString>{} : std::vector<CString>{"请输入一个数字。"});
    }
}

TEST_F(DataExchangeTest, AFailedValueStopsTheExchangeAndFocusesItsControl)
{
    int vertical = 5;
    CString name;
    double real = 0.125;
    m_dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_HORIZONTAL, real);
        DDX_Text(pDX, IDC_VERTICAL, vertical);
        // The check is given the value but no control id, so it must directly follow the DDX call
        // of its control. That is how a failure finds IDC_VERTICAL to focus.
        DDV_MinMaxInt(pDX, vertical, 0, 10);
        DDX_Text(pDX, IDC_METHOD, name);
    };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_HORIZONTAL), "0.125");
    m_dialog.SetDlgItemText(IDC_VERTICAL, "11");
    // Puts the focus on another edit first, so that finding it on IDC_VERTICAL afterwards proves
    // that the failure moved it.
    m_dialog.GetDlgItem(IDC_HORIZONTAL)->SetFocus();
    EXPECT_FALSE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(m_messages, std::vector<CString>{"请输入一个介于 0 和 10 之间的整数。"});
    EXPECT_EQ(vertical, 11);  // taken before the check, as the check reads the member
    QWidget* edit = m_dialog.GetDlgItem(IDC_VERTICAL)->m_hWnd;
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The rejected text is selected, so the next key typed replaces it.
    EXPECT_EQ(static_cast<QLineEdit*>(edit)->selectedText(), "11");
}

TEST_F(DataExchangeTest, MaxCharsLimitsTheEditAndCountsCharacters)
{
    CString name = "上海";
    m_dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_HORIZONTAL, name);
        DDV_MaxChars(pDX, name, 3);
    };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    // On the way into the controls the check does not test the text but sets the edit's own length
    // limit.
    EXPECT_EQ(static_cast<QLineEdit*>(m_dialog.GetDlgItem(IDC_HORIZONTAL)->m_hWnd)->maxLength(), 3);
    m_dialog.SetDlgItemText(IDC_HORIZONTAL, "上海市");
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));  // three characters, nine bytes
    // With the limit still at 3 the edit would cut the four characters down and the check would
    // have nothing to refuse. Raising it lets the long text reach the exchange.
    static_cast<QLineEdit*>(m_dialog.GetDlgItem(IDC_HORIZONTAL)->m_hWnd)->setMaxLength(10);
    m_dialog.SetDlgItemText(IDC_HORIZONTAL, "上海浦东");
    EXPECT_FALSE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(m_messages, std::vector<CString>{"请输入不超过 3 个字符。"});
}

}  // namespace
