// The example dialog 9100 run modally and driven headless: typing, picking, ticking and
// pressing as a user does, with the notifications reaching the dialog's message map.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "ExampleDialogIds.h"
#include "afx/controls/CButton.h"
#include "afx/controls/CComboBox.h"
#include "afx/controls/CEdit.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/resources/CResourceHandle.h"

namespace {

using namespace afx::testing;

// Runs dialog 9100 modally while test code plays the user, then checks the members, the
// notifications and the result of DoModal. OffsetDialog swaps its members with the controls
// through its data exchange and logs the notifications that its message map delivers;
// GuardedCloseDialog adds a close handler to it. The fixture's Run installs a driver before it
// calls DoModal, and the driver hands the open dialog to the test's lambda. Driver and message box
// hook are cleared after each test, as they hold references into it.
class OffsetDialog : public CDialog {
public:
    OffsetDialog() : CDialog(IDD_EXAMPLE) {}

    CString m_horizontal = "100";
    int m_vertical = 100;
    int m_showLabels = BST_UNCHECKED;
    int m_split = 0;
    int m_method = 0;
    CEdit m_horizontalEdit;

    std::vector<CString> m_horizontalChanges;  // the edit's text at each EN_CHANGE
    int m_methodChanges = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Must stay ahead of the DDX_Text below: setting the text sends a change notification, and
        // its handler reads through m_horizontalEdit, which has to be attached by then.
        DDX_Control(pDX, IDC_HORIZONTAL, m_horizontalEdit);
        DDX_Text(pDX, IDC_HORIZONTAL, m_horizontal);
        DDX_Text(pDX, IDC_VERTICAL, m_vertical);
        DDX_Check(pDX, IDC_SHOW_LABELS, m_showLabels);
        DDX_Radio(pDX, IDC_EVEN_SPLIT, m_split);
        DDX_CBIndex(pDX, IDC_METHOD, m_method);
    }

    BOOL OnInitDialog() override
    {
        // The items are added before the base call because the base runs the exchange, which
        // selects m_method by index and needs the list filled.
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_METHOD));
        combo->AddString("自定义分段");
        combo->AddString("平均分段");
        return CDialog::OnInitDialog();  // selects m_method: no notification for that
    }

    // Stores the text as it is at the moment of the notification, so the list shows each step of
    // the typing and not just the end result.
    void OnHorizontalChange()
    {
        CString text;
        m_horizontalEdit.GetWindowText(text);
        m_horizontalChanges.push_back(text);
    }
    void OnMethodChange() { ++m_methodChanges; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OffsetDialog, CDialog)
ON_EN_CHANGE(IDC_HORIZONTAL, &OffsetDialog::OnHorizontalChange)
ON_CBN_SELCHANGE(IDC_METHOD, &OffsetDialog::OnMethodChange)
END_MESSAGE_MAP()

// Keeps its window open on the close box until it is allowed to close, then closes as a
// dialog without a close handler does.
class GuardedCloseDialog : public OffsetDialog {
public:
    bool m_mayClose = false;
    int m_closeRequests = 0;

protected:
    afx_msg void OnClose()
    {
        ++m_closeRequests;
        if (m_mayClose)
            OffsetDialog::OnClose();
    }

    DECLARE_MESSAGE_MAP()
};

// Names OffsetDialog as the base map, so the edit and combo box notifications still reach its
// handlers.
BEGIN_MESSAGE_MAP(GuardedCloseDialog, OffsetDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

class DialogDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxHook([this](const MessageBoxRecord& box) {
            m_messages.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetModalDriver({});
        SetMessageBoxHook({});
    }

    // Takes the function by value and copies it into the driver, so it stays valid for the whole
    // modal run. The cast holds because the dialog run here is m_dialog, an OffsetDialog.
    INT_PTR Run(std::function<void(OffsetDialog&)> drive)
    {
        SetModalDriver([drive](CDialog& dialog) { drive(static_cast<OffsetDialog&>(dialog)); });
        return m_dialog.DoModal();
    }

    CResourceHandle m_resources;
    OffsetDialog m_dialog;
    std::vector<CString> m_messages;
};

TEST_F(DialogDriverTest, TypingPickingTickingAndOkFillTheMembers)
{
    const INT_PTR result = Run([](OffsetDialog& dialog) {
        EXPECT_TRUE(dialog.IsWindowVisible());
        // The selection made during initialisation must not count as a change; the one made below
        // brings the count to 1.
        EXPECT_EQ(dialog.m_methodChanges, 0);
        TypeText(dialog.GetDlgItem(IDC_HORIZONTAL), "-35");
        TypeText(dialog.GetDlgItem(IDC_VERTICAL), "2500");
        EXPECT_TRUE(SelectComboItem(dialog.GetDlgItem(IDC_METHOD), 1));
        EXPECT_TRUE(PressButton(dialog, IDC_SHOW_LABELS));
        EXPECT_TRUE(PressButton(dialog, IDC_CUSTOM_SPLIT));
        // OK comes last: it reads the controls into the members and ends the dialog. The members
        // are therefore checked only after Run returns.
        EXPECT_TRUE(PressButton(dialog, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_dialog.m_horizontal, "-35");
    EXPECT_EQ(m_dialog.m_vertical, 2500);
    EXPECT_EQ(m_dialog.m_showLabels, BST_CHECKED);
    EXPECT_EQ(m_dialog.m_split, 1);
    EXPECT_EQ(m_dialog.m_method, 1);
    EXPECT_EQ(m_dialog.m_methodChanges, 1);
    // OnInitDialog's data put the first text in (a change too, as with the system's edits);
    // selecting the text and typing over it gave one change per key.
    EXPECT_EQ(m_dialog.m_horizontalChanges, (std::vector<CString>{"100", "-", "-3", "-35"}));
    EXPECT_TRUE(m_messages.empty());
    // The dialog's windows are gone, the subclassed member is free for the next run.
    EXPECT_EQ(m_dialog.m_hWnd, nullptr);
    EXPECT_EQ(m_dialog.m_horizontalEdit.m_hWnd, nullptr);
}

TEST_F(DialogDriverTest, SetWindowTextSendsEnChangeToo)
{
    Run([](OffsetDialog& dialog) {
        // Drops the "100" that the initial exchange put in the list, so that only the text set
        // below is left to compare.
        dialog.m_horizontalChanges.clear();
        dialog.SetDlgItemText(IDC_HORIZONTAL, "经度");
        EXPECT_EQ(dialog.m_horizontalChanges, std::vector<CString>{"经度"});
        static_cast<CComboBox*>(dialog.GetDlgItem(IDC_METHOD))->SetCurSel(1);
        EXPECT_EQ(dialog.m_methodChanges, 0);  // the code's selection is no user's
    });
}

TEST_F(DialogDriverTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    struct Case {
        const char* name;
        std::function<void(OffsetDialog&)> drive;
        INT_PTR result;
    };
    // The driver that ends nothing gives IDCANCEL, so a test that forgets to close the dialog does
    // not hang. EndDialog passes its own code through unchanged.
    const Case cases[] = {
        {"Enter in an edit: the default button",
         [](OffsetDialog& d) {
             TypeText(d.GetDlgItem(IDC_VERTICAL), "7");
             PressKey(d, VK_RETURN);
         },
         IDOK},
        {"Enter on a focused push button: that button",
         [](OffsetDialog& d) {
             d.GotoDlgCtrl(d.GetDlgItem(IDCANCEL));
             PressKey(d, VK_RETURN);
         },
         IDCANCEL},
        {"Escape", [](OffsetDialog& d) { PressKey(d, VK_ESCAPE); }, IDCANCEL},
        {"the close box", [](OffsetDialog& d) { d.m_hWnd->close(); }, IDCANCEL},
        {"a driver that ends nothing", [](OffsetDialog&) {}, IDCANCEL},
        {"EndDialog with a code of its own", [](OffsetDialog& d) { d.EndDialog(42); }, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same dialog object is used for all cases and the first one leaves 7 in it, so the
        // value is reset before each run.
        m_dialog.m_vertical = 100;
        EXPECT_EQ(Run(c.drive), c.result);
        // Only a run that ends with OK copies the controls back: the typed 7 arrives there, and
        // the other runs leave 100.
        EXPECT_EQ(m_dialog.m_vertical, c.result == IDOK ? 7 : 100);
    }
    // The low word holds the default button's id and the high word the flag that there is one.
    // Both are still answered after the last run has ended.
    EXPECT_EQ(LOWORD(m_dialog.GetDefID()), IDOK);
    EXPECT_EQ(HIWORD(m_dialog.GetDefID()), DC_HASDEFID);
}

TEST_F(DialogDriverTest, OkWithABadNumberStaysOpenWithTheMessage)
{
    const INT_PTR result = Run([this](OffsetDialog& dialog) {
        dialog.SetDlgItemText(IDC_VERTICAL, "12a");  // ES_NUMBER stops typing it, not setting it
        // The failed exchange keeps the dialog open within the same DoModal call, so the driver
        // can correct the number and press OK again.
        PressButton(dialog, IDOK);
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_EQ(m_messages, std::vector<CString>{"请输入一个整数。"});
        TypeText(dialog.GetDlgItem(IDC_VERTICAL), "12");
        PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_dialog.m_vertical, 12);
}

TEST_F(DialogDriverTest, WithoutADriverTheModalLoopRunsUntilEndDialog)
{
    // Queued before DoModal so that it fires inside the modal loop. Pressing Enter ends that loop;
    // without it DoModal would not return.
    QTimer::singleShot(0, [this] {
        TypeText(m_dialog.GetDlgItem(IDC_VERTICAL), "31");
        PressKey(m_dialog, VK_RETURN);
    });
    EXPECT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialog.m_vertical, 31);
}

TEST_F(DialogDriverTest, AMissingTemplateAnswersMinusOne)
{
    CDialog missing(9999);
    bool driven = false;
    SetModalDriver([&](CDialog&) { driven = true; });
    // The failure is reported before the driver gets a turn, so -1 can be told from the codes of a
    // dialog that did run.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(driven);
    EXPECT_FALSE(missing.Create(9999));
}

TEST_F(DialogDriverTest, TheDialogIsSizedInDialogUnitsOfItsFont)
{
    Run([](OffsetDialog& dialog) {
        // The checks compare ratios, not pixels, because the size of a dialog unit depends on the
        // font. For the button they expect 50 / 220 = 0.227 of the width and 100 / 120 = 0.833 of
        // the height.
        CRect client;
        dialog.GetClientRect(&client);
        CRect ok;
        dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // GetWindowRect answers in screen coordinates, so the rectangle is moved into the client
        // area before its top is compared with the client height.
        dialog.ScreenToClient(&ok);
        // 220 x 120 units; the OK button at (40, 100) is 50 x 14 units.
        EXPECT_NEAR(static_cast<double>(ok.Width()) / client.Width(), 50.0 / 220, 0.01);
        EXPECT_NEAR(static_cast<double>(ok.top) / client.Height(), 100.0 / 120, 0.01);
        EXPECT_GT(client.Width(), 220);  // a unit is more than a pixel
        EXPECT_FALSE(dialog.GetDlgItem(IDC_OFFSET_TOOL)->IsWindowVisible());  // ~WS_VISIBLE in the table
    });
}

TEST_F(DialogDriverTest, ACloseHandlerThatCallsTheBaseClosesAsTheCloseBoxDoes)
{
    GuardedCloseDialog dialog;
    // Sets the driver directly because Run works on the fixture's own dialog. The first close only
    // raises the counter and the window stays; the second reaches the base handler, which hides it
    // and ends the run as IDCANCEL.
    SetModalDriver([&dialog](CDialog&) {
        dialog.m_hWnd->close();
        EXPECT_TRUE(dialog.IsWindowVisible());
        dialog.m_mayClose = true;
        dialog.m_hWnd->close();
        EXPECT_FALSE(dialog.IsWindowVisible());
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_closeRequests, 2);
}

}  // namespace
