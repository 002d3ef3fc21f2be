// The progress window: positions stay in range, silent runs report their texts, a short
// operation shows no window, and a real window's cancel button ends the pump.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "basekit/progress/CProgressWnd.h"

namespace {

TEST(ProgressWindowTest, SilentRunReportsTextsAndKeepsThePositionInRange)
{
    std::vector<CString> texts;
    basekit::testing::SetProgressSilent(true, [&](const CString& text) { texts.push_back(text); });
    CProgressWnd progress(FALSE);
    progress.GoModal("初始化地图数据...", 0);
    progress.SetText("初始化地图数据...");
    progress.SetRange(0, 3, 1);
    for (int i = 0; i < 5; ++i) {
        progress.StepIt();
        EXPECT_TRUE(progress.PeekAndPump(TRUE));
    }
    EXPECT_EQ(progress.GetPos(), 3);
    EXPECT_EQ(progress.SetPos(-10), 3);
    EXPECT_EQ(progress.GetPos(), 0);
    EXPECT_EQ(texts, (std::vector<CString>{"初始化地图数据...", "初始化地图数据..."}));
    basekit::testing::SetProgressSilent(false);
}

// The cancel button of the progress window shown, none when none is.
QPushButton* CancelButton()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (auto* button : w->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("取消") && button->isVisible())
                return button;
        }
    }
    return nullptr;
}

TEST(ProgressWindowTest, TheWindowShowsOnceTheOperationHasLastedAndItsCancelButtonEndsThePump)
{
    basekit::testing::SetProgressSilent(false);
    CProgressWnd progress(TRUE);
    progress.GoModal("正在生成全网拉线数据...");
    progress.SetRange(0, 10, 1);
    EXPECT_TRUE(progress.PeekAndPump(TRUE));
    progress.StepIt();
    EXPECT_EQ(CancelButton(), nullptr);
    QTest::qWait(600);
    EXPECT_TRUE(progress.PeekAndPump(TRUE));
    QPushButton* cancel = CancelButton();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), cancel->window());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(progress.PeekAndPump(TRUE));
    EXPECT_TRUE(progress.Cancelled());
}

}  // namespace
