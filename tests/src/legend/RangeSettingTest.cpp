// The class-break dialog: its row operations, and the dialog driven from the legend's "区间设置".

#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "basekit/project/CParameters.h"
#include "legend/LegendCommandIds.h"
#include "legend/RangeRows.h"
#include "support/LegendTestSupport.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Builds rows that can be told apart afterwards: the colours run 1, 2, 3 and so on, which lets a
// test see which source row each result came from. Every row starts with interval type 2, so a
// type that was reset shows up.
std::vector<RangeItem> Rows(const std::vector<std::pair<double, double>>& bounds)
{
    std::vector<RangeItem> rows;
    int colour = 1;
    for (const auto& [lower, upper] : bounds) {
        RangeItem row;
        row.lower = lower;
        row.upper = upper;
        row.intervalType = 2;
        row.colour = static_cast<COLORREF>(colour++);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::pair<double, double>> Bounds(const std::vector<RangeItem>& rows)
{
    std::vector<std::pair<double, double>> bounds;
    for (const RangeItem& row : rows)
        bounds.emplace_back(row.lower, row.upper);
    return bounds;
}

std::vector<COLORREF> Colours(const std::vector<RangeItem>& rows)
{
    std::vector<COLORREF> colours;
    for (const RangeItem& row : rows)
        colours.push_back(row.colour);
    return colours;
}

using B = std::vector<std::pair<double, double>>;

}  // namespace

// Adding 12 to 15 cuts the row 10 to 20 into three parts, all with its colour 2. The row before it
// keeps its interval type, while the cut row's first part gets -1, which means that no type is
// set.
TEST(RangeRowsTest, AddSplitsTheRowsTheNewBoundsFallInAndTheClassesKeepTheirLook)
{
    std::vector<RangeItem> inside = Rows({{0, 10}, {10, 20}, {20, 30}});
    ASSERT_TRUE(AddRange(inside, 12, 15));
    EXPECT_EQ(Bounds(inside), (B{{0, 10}, {10, 12}, {12, 15}, {15, 20}, {20, 30}}));
    EXPECT_EQ(Colours(inside), (std::vector<COLORREF>{1, 2, 2, 2, 3}));
    EXPECT_EQ(inside[0].intervalType, 2);
    EXPECT_EQ(inside[1].intervalType, -1);

    std::vector<RangeItem> across = Rows({{0, 10}, {10, 20}, {20, 30}});
    // Here each new bound falls in a different row: 5 cuts the first and 25 cuts the third, while
    // the row between them stays whole. Three rows become five, and each half keeps the colour of
    // the row it came from.
    ASSERT_TRUE(AddRange(across, 5, 25));
    EXPECT_EQ(Bounds(across), (B{{0, 5}, {5, 10}, {10, 20}, {20, 25}, {25, 30}}));
    EXPECT_EQ(Colours(across), (std::vector<COLORREF>{1, 1, 2, 3, 3}));

    // Nine rows: a range inside one row would make eleven; one on a row's lower bound makes ten.
    B nine;
    for (int i = 0; i < 9; ++i)
        nine.emplace_back(i * 10, i * 10 + 10);
    std::vector<RangeItem> full = Rows(nine);
    EXPECT_FALSE(AddRange(full, 12, 15));
    // A refused range must leave the list as it was, so that the next call again starts from nine
    // rows.
    EXPECT_EQ(full.size(), 9u);
    EXPECT_TRUE(AddRange(full, 10, 15));
    EXPECT_EQ(full.size(), 10u);
}

TEST(RangeRowsTest, UpdateMovesNeighboursAndCollapsesOverrunRowsWithinTheList)
{
    // Each case gives the rows, the selected row, its new bounds and the expected result. In "last
    // collapses one" the new lower bound 11 lies in the row 10 to 12, which shrinks to 10 to 11;
    // the row 12 to 20 is overrun and vanishes. The first row keeps its lower bound when asked for
    // a higher one: 3 is ignored and 0 stays.
    const struct {
        const char* label;
        B rows;
        int selected;
        double lower, upper;
        B expected;
    } cases[] = {
        {"middle", {{0, 10}, {10, 20}, {20, 30}}, 1, 5, 25, {{0, 5}, {5, 25}, {25, 30}}},
        {"first keeps its lower bound", {{0, 10}, {10, 20}, {20, 30}}, 0, 3, 15, {{0, 15}, {15, 20}, {20, 30}}},
        {"last collapses one", {{0, 10}, {10, 12}, {12, 20}, {20, 30}}, 3, 11, 30, {{0, 10}, {10, 11}, {11, 30}}},
        // Runs over every row before and after it: the collapse stops at the list's ends.
        {"over all", {{0, 10}, {10, 20}, {20, 30}, {30, 40}}, 1, -5, 45, {{-5, 45}}},
        {"last down to the first", {{0, 10}, {10, 20}, {20, 30}}, 2, -5, 30, {{-5, 30}}},
    };
    for (const auto& c : cases) {
        std::vector<RangeItem> rows = Rows(c.rows);
        UpdateRange(rows, c.selected, c.lower, c.upper);
        // UpdateRange may leave rows emptied by the collapse in the list, so they are removed
        // before the bounds are compared.
        RemoveEmptyRows(rows, true);
        EXPECT_EQ(Bounds(rows), c.expected) << c.label;
    }
    // A single row is both first and last, so neither bound may move inwards: 2 to 5 is ignored
    // and 0 to 10 stays.
    std::vector<RangeItem> one = Rows({{0, 10}});
    UpdateRange(one, 0, 2, 5);
    EXPECT_EQ(Bounds(one), (B{{0, 10}}));
}

TEST(RangeRowsTest, DeleteMergesIntoThePreviousRowAndEvenSplitsUseRunningSums)
{
    std::vector<RangeItem> rows = Rows({{0, 10}, {10, 20}, {20, 30}});
    // The first row has no previous row to merge into, and the last row is not deleted either, so
    // both calls leave three rows. The call for row 1 then merges 10 to 20 into the row before it,
    // which keeps its colour 1 and now ends at 20.
    DeleteRange(rows, 0);
    DeleteRange(rows, 2);
    EXPECT_EQ(rows.size(), 3u);
    DeleteRange(rows, 1);
    EXPECT_EQ(Bounds(rows), (B{{0, 20}, {20, 30}}));
    EXPECT_EQ(Colours(rows), (std::vector<COLORREF>{1, 3}));

    // The two remaining rows lend their colours to the first two parts; the third part has no old
    // row and gets the default colour.
    std::vector<RangeItem> split = SplitEvenly(0, 10, 3, rows);
    ASSERT_EQ(split.size(), 3u);
    // Neighbouring rows share one bound exactly, so no value can fall between them. The last bound
    // is compared with a tolerance instead, because adding 10/3 three times need not give exactly
    // 10.
    EXPECT_EQ(split[1].lower, split[0].upper);
    EXPECT_DOUBLE_EQ(split[2].upper, 10.0);
    EXPECT_EQ(Colours(split), (std::vector<COLORREF>{1, 3, RangeItem{}.colour}));
    // Whole-number rows that truncate to one value are empty.
    std::vector<RangeItem> whole = Rows({{0.2, 0.7}, {0.7, 3.5}});
    // With false the bounds are compared as whole numbers: 0.2 and 0.7 both become 0, so that row
    // goes, while 0.7 and 3.5 become 0 and 3. The row that stays keeps its bounds untruncated.
    RemoveEmptyRows(whole, false);
    EXPECT_EQ(Bounds(whole), (B{{0.7, 3.5}}));
}

class RangeSettingDlgTest : public LegendTest {
protected:
    void SetUp() override
    {
        LegendTest::SetUp();
        name = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
        ASSERT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {"-100"}), nullptr);
        Legend().UpdateLayer(name);
        // The command acts on the selected group, so the layer's group must be selected before a
        // test opens the dialog.
        Legend().SelectItem(Legend().FindLayerItem(name));
    }
    // Opens the dialog through the legend's command and returns by how much the number of stored
    // classes changed. The driver works the dialog while SendMessage is still running, so it must
    // end by closing it; it may also capture the test's locals by reference.
    int RunRangeSetting(std::function<void(CDialog&)> driver)
    {
        int segmentsBefore = SegmentCount();
        afx::testing::SetModalDriver(std::move(driver));
        Legend().SendMessage(WM_COMMAND, kCmdRangeSetting, 0);
        afx::testing::SetModalDriver(nullptr);
        return SegmentCount() - segmentsBefore;
    }
    int SegmentCount()
    {
        std::map<int, CSegment*> segments;
        g_project->GetParameters()->GetIESegment("PCCPCH_RSCP", segments);
        return static_cast<int>(segments.size());
    }
    // Goes through the dialog as a user would: choose the second entry of the mode box, type the
    // number of parts, press the split button. The count is text, so that bad input such as "3.5"
    // or "abc" can be entered too.
    static void EvenSplit(CDialog& dialog, const char* count)
    {
        afx::testing::SelectComboItem(dialog.GetDlgItem(3145), 1);
        afx::testing::TypeText(dialog.GetDlgItem(3170), count);
        afx::testing::PressButton(dialog, 3171);
    }
    static void ClickTypeHeader(CDialog& dialog)
    {
        auto* header = dialog.GetDlgItem(3150)->GetWidget()->findChild<QHeaderView*>();
        ASSERT_NE(header, nullptr);
        // A header view takes mouse events on its viewport. The point lies five pixels inside the
        // left edge of the third section, found from the header itself so that column widths don't
        // matter.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    }

    CString name;
};

TEST_F(RangeSettingDlgTest, OkWithoutChangesStoresNothing)
{
    // A result of 0 would also come from a dialog that never opened, so the flag proves that the
    // driver ran.
    bool ran = false;
    EXPECT_EQ(RunRangeSetting([&](CDialog& dialog) {
                  ran = true;
                  afx::testing::PressButton(dialog, IDOK);
              }),
              0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.empty());
    // Six texts are the root and the five classes the parameter started with.
    EXPECT_EQ(GroupTexts(name).size(), 6u);
}

TEST_F(RangeSettingDlgTest, AnEvenSplitNeedsTypesThenStoresAndTheLegendFollows)
{
    // Read before the dialog opens, because the split replaces the classes and the first new one
    // has to take over this colour.
    const COLORREF firstColour = g_project->GetParameters()->GetSegmentColorByMapName("PCCPCHRSCP", 0);
    RunRangeSetting([&](CDialog& dialog) {
        // The new rows have no interval types, so the first OK is refused with a message and the
        // dialog stays open. A click on the type column's header fills in the types, and the
        // second OK then stores the rows.
        EvenSplit(dialog, "4");
        afx::testing::PressButton(dialog, IDOK);
        EXPECT_EQ(boxes, (std::vector<CString>{"请为分段区间设置类型!"}));
        ClickTypeHeader(dialog);
        afx::testing::PressButton(dialog, IDOK);
    });
    std::map<int, CSegment*> segments;
    g_project->GetParameters()->GetIESegment("PCCPCH_RSCP", segments);
    ASSERT_EQ(segments.size(), 4u);
    // The range from -120 to -20 in four parts gives steps of 25, so the first class ends at -95.
    // The single sample, -100, falls in it, hence the 100.00% in the legend's text below.
    EXPECT_EQ(segments[0]->m_dLower, -120.0);
    EXPECT_EQ(segments[0]->m_dUpper, -95.0);
    EXPECT_EQ(segments[0]->m_nIntervalType, 2);
    // The last class gets another type than the first, because its upper bound is the end of the
    // range and has no class after it.
    EXPECT_EQ(segments[3]->m_nIntervalType, 3);
    EXPECT_EQ(segments[0]->m_crColor, firstColour);
    EXPECT_EQ(GroupTexts(name).size(), 5u);
    EXPECT_EQ(GroupTexts(name)[1], "-120.00<=X<-95.00(1,100.00%)");
}

TEST_F(RangeSettingDlgTest, BadCountsAndBoundsAreRefusedAndCancelKeepsTheClasses)
{
    RunRangeSetting([&](CDialog& dialog) {
        // Each of the four counts is refused with a message of its own: below the range, above it,
        // not whole and not a number.
        for (const char* count : {"0", "11", "3.5", "abc"})
            EvenSplit(dialog, count);
        // Back to the first mode, where single bounds are entered. The first pair has its lower
        // bound above the upper one; the second is in order, but -200 lies below the parameter's
        // minimum of -120. The messages are compared in this order.
        afx::testing::SelectComboItem(dialog.GetDlgItem(3145), 0);
        afx::testing::TypeText(dialog.GetDlgItem(3162), "-90");
        afx::testing::TypeText(dialog.GetDlgItem(3164), "-100");
        afx::testing::PressButton(dialog, 3168);
        afx::testing::TypeText(dialog.GetDlgItem(3162), "-200");
        afx::testing::TypeText(dialog.GetDlgItem(3164), "-100");
        afx::testing::PressButton(dialog, 3168);
        afx::testing::PressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(boxes,
              (std::vector<CString>{"分段数只能为1~10的正整数!", "分段数只能为1~10的正整数!",
                                    "分段数只能为1~10的正整数!", "分段数只能为1~10的正整数!",
                                    "输入错误, 下限必须小于上限!", "输入错误, 数值需介于 -120.0 至 -20.0 之间!"}));
    EXPECT_EQ(SegmentCount(), 5);
}

TEST_F(RangeSettingDlgTest, AnIEWithoutARangeCannotBeSplit)
{
    CIEItem* ie = g_project->GetIEByName("PCCPCH_RSCP");
    // With equal minimum and maximum there is no width to divide, which the dialog must notice
    // before it works out a step.
    ie->m_dMax = ie->m_dMin;
    RunRangeSetting([&](CDialog& dialog) {
        EvenSplit(dialog, "3");
        afx::testing::PressButton(dialog, IDOK);
    });
    ASSERT_FALSE(boxes.empty());
    // The first message is the one the split shows; what the later OK may add to the list is left
    // open.
    EXPECT_EQ(boxes.front(), "参数的最小值不小于最大值，无法分段!");
    EXPECT_EQ(SegmentCount(), 5);
}
