// The cell search window driven as a user drives it, over cell layers of a real map window: the
// three ways of searching, one match a press in layer and record order, the end of a pass,
// refused input, texts taken literally and a layer removed while the window is open.
#include "afx/controls/CComboBox.h"
#include "cells/CellSearchFilter.h"
#include "mapctl/CMap1Ex.h"
#include "support/CellLayerFixture.h"
#include "view/CCellQueryDlg.h"

#include <QApplication>

#include <cmath>

namespace {

constexpr int kTextEdit = 3205;
constexpr int kFindNext = 3206;
constexpr int kCellIdEdit = 3207;
constexpr int kModeCombo = 3215;

}  // namespace

class CellSearchDialogTest : public CellLayerFixture {
protected:
    void SetUp() override
    {
        CellLayerFixture::SetUp();
        Import(std::string("SiteName,CellName,CI,LAC,RNCID,CellID,UARFCN,CellParameterID") + kPlacement +
                   "东站,东站_1,101,1,7,11,10055,12,1,1,121.40,31.20,0,65\n"
                   "O'Hare,O'Hare_1,102,1,7,12,10055,13,1,1,121.50,31.20,0,65\n"
                   "a%b,a_b_1,103,1,7,13,10055,14,1,1,121.60,31.20,0,65\n"
                   "西站,west_1,104,1,7,14,10055,15,1,1,121.70,31.20,0,65\n",
               CellSchema::kCellTable, 1);
        Import(std::string("SiteName,CellName,CI,LAC,CellID,TAC,Frequency,CellPhyID") + kPlacement +
                   "东站,东站_L,105,1,21,1,38950,12,1,1,121.45,31.30,0,65\n",
               CellSchema::kCellTable, 7);
        ASSERT_NE(Show("地图窗口-Network-Cell", 1), nullptr);
        ASSERT_NE(Show("地图窗口-Network-Cell_LTE", 7), nullptr);
        dialog = std::make_unique<CCellQueryDlg>(&view->GetMapMgr(), view->GetMapPtr());
        ASSERT_TRUE(dialog->Create(CCellQueryDlg::IDD));
        dialog->ShowWindow(SW_SHOW);
        boxes.clear();
    }
    void TearDown() override
    {
        dialog->DestroyWindow();
        dialog.reset();
        CellLayerFixture::TearDown();
    }

    void Search(int mode, const char* text, const char* cellId = "")
    {
        static_cast<CComboBox*>(dialog->GetDlgItem(kModeCombo))->SetCurSel(mode);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kModeCombo, CBN_SELCHANGE), 0);
        dialog->SetDlgItemText(kTextEdit, text);
        dialog->SetDlgItemText(kCellIdEdit, cellId);
    }
    // One press of "查找下一个": the longitude the map is centred on, NaN when it told something.
    double FindNext()
    {
        const std::size_t before = boxes.size();
        dialog->SendMessage(WM_COMMAND, kFindNext, 0);
        QApplication::processEvents();
        if (boxes.size() != before)
            return NAN;
        const moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
        return (shown.GetLeft() + shown.GetRight()) / 2;
    }
    // The longitudes of the presses up to the end of a pass (at most ten).
    std::vector<long> Pass()
    {
        std::vector<long> sites;
        for (int i = 0; i < 10; ++i) {
            const double x = FindNext();
            if (std::isnan(x))
                break;
            sites.push_back(std::lround(x * 100));
        }
        return sites;
    }

    std::unique_ptr<CCellQueryDlg> dialog;
};

TEST_F(CellSearchDialogTest, FindsOneCellAPressInLayerAndRecordOrder)
{
    struct Case {
        int mode;
        const char* text;
        const char* cellId;
        std::vector<long> sites;  // longitudes x 100 of the cells shown, in order
    };
    const Case cases[] = {
        {0, "102", "", {12150}},
        {0, "10", "", {}},  // a CI is found exactly
        // Names: in the cell's or the site's name; the TD-SCDMA layer's name sorts first.
        {1, "东站", "", {12140, 12145}},
        {1, "O'Hare", "", {12150}},
        {1, "%", "", {12160}},  // % and _ match only themselves
        {1, "a_b", "", {12160}},
        {1, "e_t", "", {}},  // as a wildcard it would match "west_1"
        {1, "站_", "", {12140, 12145}},
        {1, "'", "", {12150}},
        {2, "7", "14", {12170}},
        {2, "7", "21", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.text << " " << c.cellId);
        Search(c.mode, c.text, c.cellId);
        boxes.clear();
        EXPECT_EQ(Pass(), c.sites);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0],
                  CString(c.sites.empty() ? "当前小区图层中没有找到符合条件的小区" : "已搜索完所有小区图层!"));
        // The next press starts over.
        if (!c.sites.empty()) {
            EXPECT_EQ(std::lround(FindNext() * 100), c.sites.front());
        }
    }
}

TEST_F(CellSearchDialogTest, EditingTheTextStartsAgainAtTheFirstLayer)
{
    Search(1, "东站");
    EXPECT_EQ(std::lround(FindNext() * 100), 12140);
    dialog->SetDlgItemText(kTextEdit, "东站_");
    EXPECT_EQ(std::lround(FindNext() * 100), 12140);
    dialog->SetDlgItemText(kTextEdit, "东站");
    EXPECT_EQ(Pass(), (std::vector<long>{12140, 12145}));
}

TEST_F(CellSearchDialogTest, RefusesTextsItCannotSearchFor)
{
    struct Case {
        int mode;
        const char* text;
        const char* cellId;
        std::vector<CString> warnings;
    };
    const Case cases[] = {
        {0, "", "", {"小区CI设置无效，请输入有效数字！"}},
        {0, "1x", "", {"小区CI设置无效，请输入有效数字！"}},
        {1, "", "", {"请输入查找小区的名称！"}},
        {2, "a", "b", {"小区RNCID设置无效，请输入有效数字！", "小区CellID设置无效，请输入有效数字！"}},
        {2, "7", "", {"小区CellID设置无效，请输入有效数字！"}},
    };
    for (const Case& c : cases) {
        Search(c.mode, c.text, c.cellId);
        boxes.clear();
        const moLib::CMoRectangle before = view->GetMapPtr()->GetExtent();
        dialog->SendMessage(WM_COMMAND, kFindNext, 0);
        EXPECT_EQ(boxes, c.warnings) << c.mode << " " << c.text;
        EXPECT_EQ(view->GetMapPtr()->GetExtent().GetLeft(), before.GetLeft());
    }
}

TEST_F(CellSearchDialogTest, ALayerRemovedWhileTheWindowIsOpenIsPassedOver)
{
    Search(1, "东站");
    ASSERT_TRUE(view->GetMapMgr().RemoveLayer("地图窗口-Network-Cell", FALSE));
    EXPECT_EQ(Pass(), std::vector<long>{12145});
}

TEST_F(CellSearchDialogTest, TheFindCommandOpensOneWindowAndNeedsACellLayer)
{
    view->SendMessage(WM_COMMAND, 40000, 0);
    view->SendMessage(WM_COMMAND, 40000, 0);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(view->GetMapMgr().RemoveLayer("地图窗口-Network-Cell", FALSE));
    ASSERT_TRUE(view->GetMapMgr().RemoveLayer("地图窗口-Network-Cell_LTE", FALSE));
    view->SendMessage(WM_COMMAND, 40000, 0);
    EXPECT_EQ(boxes, std::vector<CString>{"此图层不存在小区图层!"});
}
