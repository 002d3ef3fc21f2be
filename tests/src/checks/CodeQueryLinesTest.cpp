// Every code separation query draws a line between the two cells of each of its pairs, also when
// the map is drawn while the query loads (the progress window lets the map repaint before the
// cells are in), and shows its three steps in progress windows.
#include "support/NeighbourChecksFixture.h"

#include "afx/dialogs/DialogTesting.h"
#include "basekit/progress/CProgressWnd.h"
#include "basekit/project/CProject.h"
#include "checks/CCodeQueryLayer.h"
#include "view/MapCommandIds.h"

#include <set>

namespace {

using Pairs = std::set<std::pair<int, int>>;
using Point = std::pair<double, double>;
// A line by its two ends, whichever comes first.
using Line = std::set<Point>;

class CodeQueryLinesTest : public NeighbourChecksFixture {
protected:
    // Besides the fixture's cells, some 500 m apart: 201 and 202 reuse channel 10055, code 20 and
    // Sync_dl 5; 203 code 20 on 10063; 204 Sync_dl 5 on 10055 with code 21; 205 code 23 on 10055,
    // which the custom groups put with 20. Two sites of three sectors each, 1 km apart, reuse
    // their codes sector by sector on other carriers (206 with 209, 207 with 210, 208 with 211):
    // each line must end at its own sector, not at another sector of the site.
    void SetUp() override
    {
        NeighbourChecksFixture::SetUp();
        Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Sync_dl") + kPlacement +
                   "S1,S1_1,201,4000,10055,20,5,1,1,121.500,31.200,0,65\n"
                   "S2,S2_1,202,4000,10055,20,5,1,1,121.505,31.200,0,65\n"
                   "S3,S3_1,203,4000,10063,20,6,1,1,121.500,31.205,0,65\n"
                   "S4,S4_1,204,4000,10055,21,5,1,1,121.505,31.205,0,65\n"
                   "S5,S5_1,205,4000,10055,23,7,1,1,121.510,31.200,0,65\n"
                   "S6,S6_1,206,4000,10055,30,8,1,1,121.495,31.195,0,65\n"
                   "S6,S6_2,207,4000,10063,31,9,1,1,121.495,31.195,120,65\n"
                   "S6,S6_3,208,4000,10071,32,10,1,1,121.495,31.195,240,65\n"
                   "S7,S7_1,209,4000,10063,30,8,1,1,121.505,31.195,0,65\n"
                   "S7,S7_2,210,4000,10071,31,9,1,1,121.505,31.195,120,65\n"
                   "S7,S7_3,211,4000,10055,32,10,1,1,121.505,31.195,240,65\n",
               CellSchema::kCellTable, 1);
        {
            const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(g_project->GetDatabasePath().str());
            SqliteStatement groups(*db, "INSERT INTO tbl_CPIGroup (CellParameterID, GroupID) VALUES (20, 1), (23, 1)");
            groups.Step();
        }
        CFactory::Instance()->SetProjectPath("");
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
        g_project->SetCustomCodeGroup(TRUE);
        ASSERT_NE(Show(kTdLayer, 1), nullptr);
        PutOnTop(kTdLayer);
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.49, 31.19, 121.52, 31.21));
        // The channel and code dialog is left unticked: any channel and code.
        afx::testing::SetModalDriver([](CDialog& dialog) { afx::testing::PressButton(dialog, IDOK); });
        // The map repaints whenever a progress window shows a text, as a window does while it
        // pumps the application's messages.
        basekit::testing::SetProgressSilent(true, [this](const CString& text) {
            steps.push_back(text);
            Redraw();
        });
        boxes.clear();
    }
    void TearDown() override
    {
        basekit::testing::SetProgressSilent(false);
        afx::testing::SetModalDriver({});
        g_project->SetCustomCodeGroup(FALSE);
        NeighbourChecksFixture::TearDown();
    }

    // The centre of the cell's sector on the layer, read from its feature.
    static Point SectorCentre(CMapLayerBase* layer, int ci)
    {
        CString filter;
        filter.Format("CI = %d", ci);
        moLib::CMoRecordset found = layer->GetMapLayer().SearchExpression(filter);
        found.MoveFirst();
        if (found.GetEOF())
            return {-255, -255};
        const moLib::CMoPoint centre =
            found.GetFields().Item(moLib::CMoField::kShapeFieldName).GetShape().GetCenter();
        return {centre.GetX(), centre.GetY()};
    }

    // The texts of the progress windows, in order.
    std::vector<CString> steps;
};

TEST_F(CodeQueryLinesTest, EveryQueryKindDrawsALineBetweenTheCellsOfEachOfItsPairs)
{
    const struct {
        UINT command;
        MapLayerTypeEnum type;
        Pairs pairs;
    } kinds[] = {
        {kCmdMapFreqAndCodeQuery, MapLayerFreqAndCPIQuery, {{201, 202}}},
        {kCmdMapFreqAndDownCodeQuery, MapLayerFreqAndDownCPIQuery, {{201, 202}, {201, 204}, {202, 204}}},
        // 203 shares no channel with the others of its group.
        {kCmdMapFreqAndCustomCodeQuery, MapLayerFreqAndCustomCPIQuery, {{201, 202}, {201, 205}, {202, 205}}},
        {kCmdMapSameCodeQuery,
         MapLayerSameCodeQuery,
         {{201, 202}, {201, 203}, {202, 203}, {206, 209}, {207, 210}, {208, 211}}},
    };
    for (const auto& kind : kinds) {
        steps.clear();
        Command(kind.command);
        EXPECT_EQ(steps, (std::vector<CString>{"[1/3]计算不满足隔离要求的小区对...", "[2/3]绘制小区...",
                                               "[3/3]创建连线..."}))
            << kind.command;
        auto* query = dynamic_cast<CCodeQueryLayer*>(CheckLayer(kind.type));
        ASSERT_NE(query, nullptr) << kind.command;
        Pairs found;
        for (const auto& [pair, metres] : query->GetPairs())
            found.insert(pair);
        EXPECT_EQ(found, kind.pairs) << kind.command;
        Redraw();
        ASSERT_EQ(query->GetItems().size(), kind.pairs.size()) << kind.command;
        std::set<Line> lines;
        for (const std::unique_ptr<CCellCheckItem>& item : query->GetItems())
            lines.insert(Line{Point{item->m_dX1, item->m_dY1}, Point{item->m_dX2, item->m_dY2}});
        std::set<Line> wanted;
        for (const auto& [first, second] : kind.pairs)
            wanted.insert(Line{SectorCentre(query, first), SectorCentre(query, second)});
        EXPECT_EQ(lines, wanted) << kind.command;
    }
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
}

}  // namespace
