// The neighbour tool of the cell-analysis bar as the user works it: a click queries a cell's
// neighbours, a Shift-click relates another cell to it or takes the relation away, drags zoom;
// the changes are logged, shown once when the tool is left, and exported.
#include "support/NeighbourChecksFixture.h"

#include "../../support/Workbook.h"
#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "forgeworks/IDBMapper.h"
#include "listenkit/CObserver.h"
#include "portage/SaveFileName.h"
#include "tools/CMoToolManager.h"
#include "view/MapCommandIds.h"

#include <QTemporaryDir>

namespace {

using CellMarks = std::vector<std::pair<int, int>>;

class NeighbourToolTest : public NeighbourChecksFixture {
protected:
    void TearDown() override
    {
        afx::testing::SetModalDriver(nullptr);
        portage::SetSaveFileNameProvider(nullptr);
        NeighbourChecksFixture::TearDown();
    }

    CCellCheckLayer* Query() { return CheckLayer(MapLayerNeighbourCellQuery); }
    bool Related(int ci1, int ci2)
    {
        return CFactory::Instance()->CreateDBMapper()->HasNeighbourRelation(ci1, ci2, -255, -255, 1, 21) != 0;
    }
    // The texts of the log dialog's rows go to shownLogs each time the dialog shows; then
    // onLogDialog acts on it.
    void WatchLogDialogs()
    {
        afx::testing::SetModalDriver([this](CDialog& dialog) {
            auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(3204));
            std::vector<std::vector<CString>>& rows = shownLogs.emplace_back();
            for (int row = 0; list && row < list->GetItemCount(); ++row) {
                std::vector<CString>& texts = rows.emplace_back();
                for (int column = 0; column < 14; ++column)
                    texts.push_back(list->GetItemText(row, column));
            }
            if (onLogDialog)
                onLogDialog(dialog);
        });
    }
    // A left press at (x, y) of the map whose drag the hook answers with the rectangle.
    void DragFrom(double x, double y, const moLib::CMoRectangle& dragged)
    {
        moLib::SetTrackHook([dragged](moLib::TrackKind) { return dragged; });
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        view->GetMapPtr()->FireMouseDown(1, 0, long(px), long(py));
        view->GetMapPtr()->FireMouseUp(1, 0, long(px), long(py));
    }

    std::vector<std::vector<std::vector<CString>>> shownLogs;
    std::function<void(CDialog&)> onLogDialog;
};

TEST_F(NeighbourToolTest, AClickQueriesAndAShiftClickTogglesTheRelationWhileTheMapStays)
{
    Command(kCmdMapNBorCellVerify);
    EXPECT_EQ(view->GetMapPtr()->GetToolManager()->GetCurToolName(), "ToolNCellVerify");
    EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(kCmdMapNBorCellVerify));
    ClickAt(Centre(1, 101));
    ASSERT_NE(Query(), nullptr);
    EXPECT_EQ(Cells(Query()), (CellMarks{{102, 1}, {103, 1}, {101, 0}}));

    // Shift-clicks relate the clicked cell to the queried one and take the relation away again;
    // the query follows each edit, and the map does not move.
    const moLib::CMoRectangle before = view->GetMapPtr()->GetExtent();
    ClickAt(Centre(1, 104), true);
    EXPECT_TRUE(Related(101, 104));
    EXPECT_EQ(Manager().GetNCellModifyLog(), (std::vector<NCellModifyRecord>{{101, -255, 104, -255, 1, 0}}));
    EXPECT_EQ(Cells(Query()), (CellMarks{{102, 1}, {103, 1}, {104, 1}, {101, 0}}));
    EXPECT_EQ(view->GetMapPtr()->GetExtent().GetLeft(), before.GetLeft());
    EXPECT_EQ(view->GetMapPtr()->GetExtent().GetTop(), before.GetTop());
    ClickAt(Centre(1, 104), true);
    EXPECT_FALSE(Related(101, 104));
    EXPECT_TRUE(Manager().GetNCellModifyLog().empty());
    EXPECT_EQ(Cells(Query()), (CellMarks{{102, 1}, {103, 1}, {101, 0}}));
    // A GSM cell is of another network: nothing changes.
    ClickAt(Centre(2, 501, 5000), true);
    EXPECT_TRUE(Manager().GetNCellModifyLog().empty());

    // Leaving the tool for another shows the changes once (zooming in between does not leave it);
    // with none, nothing shows.
    WatchLogDialogs();
    ClickAt(Centre(1, 104), true);
    Command(kCmdMapToolsZoomIn);
    EXPECT_TRUE(shownLogs.empty());
    Command(kCmdMapToolsArrow);
    ASSERT_EQ(shownLogs.size(), 1u);
    ASSERT_EQ(shownLogs[0].size(), 1u);
    EXPECT_EQ(shownLogs[0][0][1], "101");
    EXPECT_EQ(shownLogs[0][0][6], "104");
    EXPECT_TRUE(Manager().GetNCellModifyLog().empty());
    Command(kCmdMapNBorCellVerify);
    Command(kCmdMapToolsArrow);
    EXPECT_EQ(shownLogs.size(), 1u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NeighbourToolTest, DragsZoomAndAModifiedPressPicksAtOnce)
{
    Command(kCmdMapNBorCellVerify);
    // The full extent the zoom out keeps within: the one the full-extent command stores.
    Command(kCmdMapToolsGlobal);
    const moLib::CMoRectangle full = view->GetMapPtr()->GetControlFullExtent();
    // From the upper left to the lower right: the rectangle is shown; no cell is queried. (The
    // presses stand a little beyond the rectangles' corners, which their pixels may miss.)
    const moLib::CMoRectangle zoomed = moLib::CMoRectangle::Make(121.46, 31.22, 121.50, 31.26);
    DragFrom(121.455, 31.265, zoomed);
    EXPECT_EQ(Query(), nullptr);
    moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
    EXPECT_NEAR(shown.GetLeft() + shown.GetRight(), zoomed.GetLeft() + zoomed.GetRight(), 1e-9);
    EXPECT_LT(shown.GetWidth(), 0.1);
    // From the lower left to the upper right: nothing happens.
    const double width = shown.GetWidth();
    DragFrom(121.465, 31.225, moLib::CMoRectangle::Make(121.47, 31.23, 121.48, 31.24));
    EXPECT_NEAR(view->GetMapPtr()->GetExtent().GetWidth(), width, 1e-12);
    EXPECT_EQ(Query(), nullptr);
    // From the lower right to the upper left: out by two around it, kept inside the full extent
    // (here at the right, so that the view's centre stands left of the rectangle's).
    const moLib::CMoRectangle nearEdge =
        moLib::CMoRectangle::Make(full.GetRight() - 0.02, 31.25, full.GetRight() - 0.005, 31.26);
    DragFrom(full.GetRight() - 0.002, 31.248, nearEdge);
    shown = view->GetMapPtr()->GetExtent();
    EXPECT_GT(shown.GetWidth(), 1.5 * width);
    EXPECT_LT((shown.GetLeft() + shown.GetRight()) / 2, (nearEdge.GetLeft() + nearEdge.GetRight()) / 2 - 0.001);
    EXPECT_EQ(Query(), nullptr);
    // A press with Ctrl (or Shift) held skips the drag and picks the cell.
    moLib::SetTrackHook([zoomed](moLib::TrackKind) { return zoomed; });
    float px = 0, py = 0;
    view->GetMapPtr()->FromMapPoint(Centre(1, 102), &px, &py);
    view->GetMapPtr()->FireMouseDown(1, 2, long(px), long(py));
    ASSERT_NE(Query(), nullptr);
    EXPECT_EQ(Query()->GetSelectedCI(), 102);
}

TEST_F(NeighbourToolTest, AnEditTellsTheChecksOnceAndANestedEditIsNotToldAgain)
{
    Manager().QueryNeighbourCells(101, -255);
    ISubject* subject = CheckLayer(MapLayerNeighbourCellQuery)->GetObserver()->GetSubject();
    struct Counting : CObserver {
        std::function<void()> react;
        int updates = 0;
        void Update(ISubject*) override
        {
            ++updates;
            if (react)
                react();
        }
    } counting;
    counting.Attach(subject);
    Manager().ToggleNeighbour(101, 104, -255, -255);
    EXPECT_EQ(counting.updates, 1);
    // An edit while the subject tells its observers changes the relation but tells no one again.
    counting.react = [&] { Manager().ToggleNeighbour(101, 103, -255, -255); };
    Manager().ToggleNeighbour(101, 104, -255, -255);
    EXPECT_EQ(counting.updates, 2);
    EXPECT_FALSE(Related(101, 104));
    EXPECT_FALSE(Related(101, 103));
    // Same cell, an unknown end, a cell of another network: no edit.
    counting.react = nullptr;
    Manager().ToggleNeighbour(101, 101, -255, -255);
    Manager().ToggleNeighbour(-255, 102, -255, -255);
    Manager().ToggleNeighbour(101, 501, -255, 5000);
    Manager().ToggleNeighbour(101, 9999, -255, -255);
    EXPECT_EQ(counting.updates, 2);
    EXPECT_EQ(Manager().GetNCellModifyLog(), (std::vector<NCellModifyRecord>{{101, -255, 103, -255, 1, 1}}));
    // A GSM neighbour of a TD-SCDMA cell is logged as such; without its LAC nothing happens.
    Manager().ToggleTDGSMNeighbour(101, 501, 5000);
    Manager().ToggleTDGSMNeighbour(101, 502, -255);
    EXPECT_EQ(Manager().GetNCellModifyLog(),
              (std::vector<NCellModifyRecord>{{101, -255, 103, -255, 1, 1}, {101, -255, 501, 5000, 3, 0}}));
    EXPECT_NE(CFactory::Instance()->CreateDBMapper()->HasNeighbourRelation(101, 501, -255, 5000, 1, 31), 0);
    Manager().ToggleTDGSMNeighbour(101, 501, 5000);
    EXPECT_EQ(Manager().GetNCellModifyLog(), (std::vector<NCellModifyRecord>{{101, -255, 103, -255, 1, 1}}));
    view->ClearNCellModifyContent();
    EXPECT_TRUE(Manager().GetNCellModifyLog().empty());
}

TEST_F(NeighbourToolTest, TheLogShowsEveryKindOfChangeAndItsExportReadsBack)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "R1,扇区1,65537,4000,10055,30,1,1,121.50,31.25,0,65\n",
           CellSchema::kCellTable, 1);
    for (const NCellModifyRecord& record : std::vector<NCellModifyRecord>{{65537, -255, 101, -255, 1, 0},
                                                                          {501, 5000, 502, 5000, 2, 1},
                                                                          {101, -255, 501, 5000, 3, 0},
                                                                          {999, -255, 101, -255, 1, 0},
                                                                          {101, -255, 102, -255, 5, 0}})
        Manager().LogNeighbourChange(record);
    QTemporaryDir folder;
    const QString workbook = folder.filePath("邻区.xlsx");
    portage::SetSaveFileNameProvider([&](const CString&, const CString&) { return CString::FromQString(workbook); });
    WatchLogDialogs();
    // The layers may go while the log is open: what it shows and exports stays.
    onLogDialog = [&](CDialog& dialog) {
        Manager().RemoveAllMapLayers();
        EXPECT_TRUE(afx::testing::PressButton(dialog, 3203));
    };
    Manager().ShowNCellModifyLog();
    using Row = std::vector<CString>;
    ASSERT_EQ(shownLogs.size(), 1u);
    const auto& shown = shownLogs[0];
    ASSERT_EQ(shown.size(), 4u);  // the record of protocol 5 is not shown
    // A name without its site's is followed by it.
    EXPECT_EQ(shown[0], (Row{"扇区1R1", "65537", " --", "1", "1", "T1_1", "101", " --", "0", "101", "10055", "12",
                             "添加", "TD"}));
    EXPECT_EQ(shown[1], (Row{"G1_1", "501", "5000", " --", " --", "G2_1", "502", "5000", " --", " --", "62", "8",
                             "删除", "GSM"}));
    EXPECT_EQ(shown[2],
              (Row{"T1_1", "101", " --", "0", "101", "G1_1", "501", "5000", " --", " --", "60", "7", "添加", "TDGSM"}));
    // A cell no longer in the project keeps its identities.
    EXPECT_EQ(shown[3],
              (Row{" --", "999", " --", "0", "999", "T1_1", "101", " --", "0", "101", "10055", "12", "添加", "TD"}));
    const auto sheets = ReadWorkbook(workbook);
    ASSERT_EQ(sheets.count("邻区修改日志"), 1u);
    const auto& sheet = sheets.at("邻区修改日志");
    EXPECT_EQ(sheet.at("A1"), "\n主小区名");
    EXPECT_EQ(sheet.at("N1"), "小区\n制式");
    EXPECT_EQ(sheet.at("B2"), "#65537");
    EXPECT_EQ(sheet.at("A5"), " --");
    EXPECT_EQ(sheet.count("A6"), 0u);
    EXPECT_TRUE(boxes.empty());

    // A file that cannot be written is told, and so is a cancelled choice.
    onLogDialog = [](CDialog& dialog) { afx::testing::PressButton(dialog, 3203); };
    portage::SetSaveFileNameProvider([&](const CString&, const CString&) {
        return CString::FromQString(folder.filePath("no/such/folder/log.xlsx"));
    });
    Manager().ShowNCellModifyLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Find("邻区修改日志没有导出："), 0) << boxes[0].GetString();
    portage::SetSaveFileNameProvider([](const CString&, const CString&) { return std::optional<CString>(); });
    Manager().ShowNCellModifyLog();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "邻区修改日志没有导出：导出已取消");
}

}  // namespace
