// Message boxes through the test hook: text, caption and type as asked, the scripted answer back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "afx/dialogs/MessageBox.h"
#include "afx/window/CWnd.h"

namespace {

using afx::testing::MessageBoxRecord;

// Checks message boxes in two ways. With the fixture, a hook stands in for the box: it stores what
// was asked for in m_boxes and returns m_answer, so nothing is shown and a test sets the answer
// before each call that needs a different one. The last test does without the fixture and needs
// the hook to be off, because it opens real Qt boxes and presses their buttons from a timer.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx::testing::SetMessageBoxHook([this](const MessageBoxRecord& box) {
            m_boxes.push_back(box);
            return m_answer;
        });
    }
    // The hook holds this, so it must go before the fixture does.
    void TearDown() override { afx::testing::SetMessageBoxHook({}); }

    std::vector<MessageBoxRecord> m_boxes;
    int m_answer = IDOK;
};

TEST_F(MessageBoxTest, RecordsEachBoxAndAnswersForTheUser)
{
    m_answer = IDNO;
    EXPECT_EQ(AfxMessageBox("确定要删除图层吗?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    m_answer = IDOK;
    EXPECT_EQ(AfxMessageBox("此图层不存在小区图层!", MB_ICONSTOP), IDOK);

    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, "确定要删除图层吗?");
    // AfxMessageBox takes no caption, so the application's name is filled in.
    EXPECT_EQ(m_boxes[0].caption, "Halvane Quill");
    EXPECT_EQ(m_boxes[0].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(m_boxes[1].type & MB_ICONMASK, MB_ICONSTOP);
}

TEST_F(MessageBoxTest, WindowBoxesTakeTheirCaptionAndPromptsComeFromTheStringTable)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    m_answer = IDCANCEL;
    EXPECT_EQ(window.MessageBox("名称已存在", "区域", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
    // The hook's answer comes back unchecked against the type: IDCANCEL is returned even from a
    // box that has just an OK button.
    EXPECT_EQ(window.MessageBox("名称不能为空"), IDCANCEL);

    AfxMessageBox(9608u);  // "选择\n选择" in the example tables: the prompt is shown
    AfxMessageBox(9999u);  // no such string: an empty box rather than none

    ASSERT_EQ(m_boxes.size(), 4u);
    EXPECT_EQ(m_boxes[0].caption, "区域");
    EXPECT_EQ(m_boxes[0].type, MB_OKCANCEL | MB_ICONERROR);
    EXPECT_EQ(m_boxes[1].caption, "Halvane Quill");
    EXPECT_EQ(m_boxes[1].type, MB_OK);
    EXPECT_EQ(m_boxes[2].text, "选择");
    EXPECT_EQ(m_boxes[3].text, "");
}

TEST(RealMessageBoxTest, ShowsTheButtonsAskedForAndAnswersTheOnePressed)
{
    struct Case {
        UINT type;
        QStringList buttons;  // as shown, the default one first
        const char* press;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, {"确定"}, "确定", IDOK},
        {MB_YESNO | MB_ICONQUESTION, {"是(&Y)", "否(&N)"}, "是(&Y)", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {"否(&N)", "是(&Y)"}, "否(&N)", IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {"取消", "是(&Y)", "否(&N)"}, "取消", IDCANCEL},
        {MB_OKCANCEL, {"确定", "取消"}, "确定", IDOK},
        {MB_ABORTRETRYIGNORE | MB_ICONSTOP, {"中止(&A)", "重试(&R)", "忽略(&I)"}, "忽略(&I)", IDIGNORE},
        {MB_RETRYCANCEL, {"重试(&R)", "取消"}, "重试(&R)", IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        QStringList shown;
        // Queued before the call, because AfxMessageBox does not return until the box is answered.
        // The timer fires inside the box's own event loop, when the box is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Halvane Quill");
            EXPECT_EQ(box->text(), "区域已存在");
            // The default button goes first and the others follow in the box's order, so one list
            // checks both the labels and the default. MB_YESNOCANCEL with MB_DEFBUTTON3 gives 取消,
            // then 是(&Y) and 否(&N).
            shown << box->defaultButton()->text();
            for (QAbstractButton* button : box->buttons()) {
                if (button != box->defaultButton())
                    shown << button->text();
            }
            for (QAbstractButton* button : box->buttons()) {
                // The label is compared with its mnemonic, so "是" alone would match nothing and
                // the box would stay open.
                if (button->text() == QString::fromUtf8(c.press))
                    button->click();
            }
        });
        EXPECT_EQ(AfxMessageBox("区域已存在", c.type), c.answer);
        EXPECT_EQ(shown, c.buttons);
    }
}

}  // namespace
