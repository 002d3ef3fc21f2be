// The GSM neighbours of TD cells: the co- and adjacent-channel groups over the network and of one
// chosen TD cell, as the layers hold and colour them.
#include "support/NeighbourChecksFixture.h"

#include "basekit/progress/CProgressWnd.h"
#include "checks/CTdGsmCellLayer.h"
#include "checks/GsmChannelGroups.h"
#include "checks/NetworkProducers.h"
#include "mapctl/CMoToolManager.h"
#include "view/MapCommandIds.h"

namespace {

using Groups = std::vector<std::pair<std::string, int>>;

// The channels put GSM cell 501 in a different group under each TD cell: beside 504 (60 and 61) it
// is adjacent-channel for 101, beside 505 (60 and 60) it is co-channel for 102. A grouping that
// mixed the two lists would therefore show up in the tests.
class TdGsmNeighbourChecksTest : public NeighbourChecksFixture {
protected:
    // GSM cells 504 (BCCH 61) and 505 (60) besides the fixture's 501 (60), 502 (62), 503 (64).
    // 101 lists 504, 501, 503 (BCCH descending first); 102 lists 501, 505, 502.
    void SetUp() override
    {
        NeighbourChecksFixture::SetUp();
        Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
                   "G4,G4_1,504,5000,61,7,GSM900,1,1,121.51,31.19,0,65\n"
                   "G5,G5_1,505,5000,60,8,GSM900,1,1,121.51,31.17,0,65\n",
               CellSchema::kGsmCellTable, 2);
        // Each list is deliberately out of BCCH order, so a result in BCCH order can't simply be
        // the import order.
        Relate(CellSchema::kAdjTable, 31, {{101, 504}, {101, 501}, {101, 503}});
        Relate(CellSchema::kAdjTable, 31, {{102, 501}, {102, 505}, {102, 502}});
    }

    // (CellName, CellGroup) of every feature, in record order.
    static Groups CellGroups(CMapLayerBase* layer)
    {
        Groups cells;
        moLib::CMoRecordset records = layer->GetMapLayer().GetRecords();
        // The fields are taken once, before the loop, and still read the current record after each
        // MoveNext.
        const moLib::CMoFields fields = records.GetFields();
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            cells.emplace_back(fields.Item("CellName").GetValueAsString().str(),
                               CellFieldInt(fields.Item(CTdGsmCellLayer::kGroupField)));
        return cells;
    }
};

TEST(GsmChannelGroups, GroupsByBcchWhateverTheOrderTheNeighboursCameIn)
{
    // Group 1 shares its BCCH with another entry, group 2 has one exactly one channel away, group
    // 3 has neither. Sharing wins over adjacency: in 60, 61, 61 both 61s get 1 although 60 is next
    // to them, and 60 gets 2.
    const struct {
        std::vector<int> bcch;
        std::vector<int> groups;  // in BCCH order
    } cases[] = {
        {{60, 60, 75}, {1, 1, 3}}, {{60, 61, 61}, {2, 1, 1}}, {{61, 60}, {2, 2}}, {{75}, {3}},
        {{62, 60, 64}, {3, 3, 3}}, {{61, 60, 60}, {1, 1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<checks::GsmNeighbourEntry> list;
        for (int bcch : c.bcch)
            list.push_back({1, 1, bcch, 0});
        // The list is sorted and its groups are filled in place, so 61, 60, 60 comes back as 60,
        // 60, 61 with groups 1, 1, 2.
        checks::GroupGsmNeighbours(list);
        std::vector<int> groups;
        for (const checks::GsmNeighbourEntry& entry : list)
            groups.push_back(entry.group);
        EXPECT_EQ(groups, c.groups) << c.bcch.front();
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto& a, auto& b) { return a.BCCH < b.BCCH; }));
    }
}

// 101's neighbours sort to BCCH 60, 61, 64 with groups 2, 2, 3, and 102's to 60, 60, 62 with
// groups 1, 1, 3. The query leaves out group 3, so 503 and 502 do not appear.
TEST_F(TdGsmNeighbourChecksTest, TheQueryShowsTheTdCellsWithGroupedNeighboursAndEachGsmCellOnce)
{
    std::vector<CString> steps;
    basekit::testing::SetProgressSilent(true, [&](const CString& text) { steps.push_back(text); });
    Manager().QueryTDGSMNeighbourCells();
    basekit::testing::SetProgressSilent(false);
    EXPECT_EQ(steps, (std::vector<CString>{"读取表数据进行同频邻频分组...", "添加TD小区图元...",
                                           "添加同频邻频GSM小区图元..."}));
    CCellCheckLayer* query = CheckLayer(MapLayerTDGSMNeighbourCellQuery);
    ASSERT_NE(query, nullptr);
    // 501 neighbours both TD cells: it shows once, with the adjacent-channel group 101 found first.
    EXPECT_EQ(CellGroups(query), (Groups{{"T1_1", 0}, {"T2_1", 0}, {"G1_1", 2}, {"G4_1", 2}, {"G5_1", 1}}));
    // Coloured by group.
    g_project->GetMapLayerSettingByName(query->GetLayerName())->SetColorRenderName(CTdGsmCellLayer::kGroupField);
    // The group field was set after the layer had been built, so the legend tables are emptied and
    // the renderer is set up again before the legend is read.
    query->ClearLegendTables();
    query->InitRender();
    std::vector<LegendEntry> legend;
    query->GetColorLegend(legend);
    // One entry for each group value in the layer: 0, 1 and 2.
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_EQ(legend[0].value, 0x00FF00);
    EXPECT_EQ(legend[1].value, 0xFFB3B3);
    EXPECT_EQ(legend[2].value, 0xFF96FF);
    EXPECT_TRUE(query->GetItems().empty());
}

// Unlike the network-wide query, the verification keeps group 3 and groups within the chosen
// cell's own list, so 501 changes from 1 to 2 when the choice moves from 102 to 101.
TEST_F(TdGsmNeighbourChecksTest, TheVerificationShowsTheTdCellAndAllItsNeighboursByGroup)
{
    Manager().VerifyTDGSMNeighbourCells(102);
    CCellCheckLayer* verify = CheckLayer(MapLayerTDGSMNeighbourCellVerify);
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(CellGroups(verify), (Groups{{"T2_1", 0}, {"G1_1", 1}, {"G5_1", 1}, {"G2_1", 3}}));
    Manager().VerifyTDGSMNeighbourCells(101);
    // A second verification refills the existing layer, so the pointer stays valid and the
    // previous cell's records are gone.
    EXPECT_EQ(CheckLayer(MapLayerTDGSMNeighbourCellVerify), verify);
    EXPECT_EQ(CellGroups(verify), (Groups{{"T1_1", 0}, {"G1_1", 2}, {"G4_1", 2}, {"G3_1", 3}}));
    // A TD cell without GSM neighbours shows alone.
    Manager().VerifyTDGSMNeighbourCells(104);
    EXPECT_EQ(CellGroups(verify), (Groups{{"T4_1", 0}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TdGsmNeighbourChecksTest, RemovingTheDataTakesTheLayersAndSubjectsAndLeavesTheirTool)
{
    Command(kCmdMapTDGSMNCellQuery);
    // The query command fills its layer at once, while this one only selects a tool; its layer
    // appears after the click on a TD cell.
    Command(kCmdMapTDGSMNCellVerify);
    ClickAt(Centre(1, 102));
    ASSERT_NE(CheckLayer(MapLayerTDGSMNeighbourCellVerify), nullptr);
    ASSERT_NE(CheckLayer(MapLayerTDGSMNeighbourCellQuery), nullptr);
    std::vector<CString> names;
    Manager().GetTDGSMLayerNames(names);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(kCmdMapTDGSMNCellVerify));
    view->RemoveTDGSMDataFromMap();
    EXPECT_EQ(CheckLayer(MapLayerTDGSMNeighbourCellVerify), nullptr);
    EXPECT_EQ(CheckLayer(MapLayerTDGSMNeighbourCellQuery), nullptr);
    EXPECT_EQ(Manager().GetProducerSubject(1, checks::kTdGsmVerifyProducer), nullptr);
    EXPECT_EQ(Manager().GetProducerSubject(1, checks::kTdGsmQueryProducer), nullptr);
    EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(kCmdMapToolsArrow));
    EXPECT_EQ(view->GetMapPtr()->GetToolManager()->GetCurToolName(), "ToolSelect");
    // The vector still holds the two earlier names, so the call must empty it even when there is
    // nothing to add.
    Manager().GetTDGSMLayerNames(names);
    EXPECT_TRUE(names.empty());
}

}  // namespace
