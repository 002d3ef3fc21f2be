// The code separation queries and verifications run from the cell-analysis bar: the violating
// pairs by each pair's isolation distance, their cells and lines, the selected cells' pairs, the
// custom code groups, the verification of one cell with its extent, and the channel and code
// dialog.
#include "support/NeighbourChecksFixture.h"

#include "afx/core/CCmdUI.h"
#include "afx/dialogs/DialogTesting.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "cells/CFreqCodeSetDialog.h"
#include "checks/CCodeQueryLayer.h"
#include "checks/CCodeVerifyLayer.h"
#include "view/MapCommandIds.h"

#include <set>

namespace {

using Pairs = std::set<std::pair<int, int>>;
using CellMarks = std::vector<std::pair<int, int>>;

class CodePlanChecksTest : public NeighbourChecksFixture {
protected:
    // Besides the fixture's cells on 10055 and code 12: 105 (3.3 km north of 101), 106 (5.7 km
    // east of 101), 107 without position, 108 on the site of 105, 1.9 km east of it.
    void SetUp() override
    {
        NeighbourChecksFixture::SetUp();
        Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
                   "T5,T5_1,105,4000,10055,12,1,1,121.47,31.26,0,65\n"
                   "T6,T6_1,106,4000,10055,12,1,1,121.53,31.23,0,65\n"
                   "T7,T7_1,107,4000,10055,12,1,1,,,0,65\n"
                   "T5,T5_2,108,4000,10055,12,1,1,121.49,31.26,0,65\n",
               CellSchema::kCellTable, 1);
        ASSERT_NE(Show(kTdLayer, 1), nullptr);
        PutOnTop(kTdLayer);
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.44, 31.20, 121.56, 31.29));
        boxes.clear();
        m_saved = g_systemConfig.GetCodeSeparateSetting();
        // The channel and code dialog is left unticked: any channel and code.
        afx::testing::SetModalDriver([](CDialog& dialog) { afx::testing::PressButton(dialog, IDOK); });
    }
    void TearDown() override
    {
        afx::testing::SetModalDriver({});
        g_systemConfig.SetCodeSeparateSetting(m_saved);
        g_project->SetCustomCodeGroup(FALSE);
        NeighbourChecksFixture::TearDown();
    }

    // Statements on the project database, read by a mapper opened again.
    void Execute(const std::vector<std::string>& statements)
    {
        {
            const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(g_project->GetDatabasePath().str());
            for (const std::string& sql : statements) {
                SqliteStatement statement(*db, sql);
                statement.Step();
            }
        }
        CFactory::Instance()->SetProjectPath("");
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
    }

    static Pairs KeysOf(const CCodeQueryLayer& layer)
    {
        Pairs keys;
        for (const auto& [pair, metres] : layer.GetPairs())
            keys.insert(pair);
        return keys;
    }
    static std::set<std::string> Names(CMapLayerBase* layer)
    {
        std::set<std::string> names;
        moLib::CMoRecordset records = layer->GetMapLayer().GetRecords();
        const moLib::CMoFields fields = records.GetFields();
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            names.insert(fields.Item("CellName").GetValueAsString().str());
        return names;
    }
    CCodeQueryLayer* Query(MapLayerTypeEnum type) { return dynamic_cast<CCodeQueryLayer*>(CheckLayer(type)); }

    // Pixels of that colour in the 7 x 7 pixels around the point that part of the way from a to b
    // (a quarter: clear of the label at the middle).
    int PixelsBetween(const moLib::CMoPoint& a, const moLib::CMoPoint& b, QColor colour, double part = 0.25)
    {
        Redraw();
        const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(
            moLib::CMoPoint::Make(a.GetX() + (b.GetX() - a.GetX()) * part, a.GetY() + (b.GetY() - a.GetY()) * part),
            &px, &py);
        int count = 0;
        for (int y = int(py) - 3; y <= int(py) + 3; ++y)
            for (int x = int(px) - 3; x <= int(px) + 3; ++x)
                count += picture.pixelColor(x, y) == colour ? 1 : 0;
        return count;
    }

    struct_CodeSeparateSetting m_saved;
};

TEST_F(CodePlanChecksTest, TheQueryFindsThePairsCloserThanTheirRelationsDistanceAndDrawsThemOnce)
{
    Command(kCmdMapFreqAndCodeQuery);
    CCodeQueryLayer* query = Query(MapLayerFreqAndCPIQuery);
    ASSERT_NE(query, nullptr);
    // Within 5 km, and 105 and 108 of one site within 3 km; 106 is 5.7 km from 101, 107 unplaced.
    EXPECT_EQ(KeysOf(*query), (Pairs{{101, 105}, {101, 108}, {105, 108}}));
    EXPECT_NEAR(query->GetPairs().at({101, 105}), 3336, 5);
    // A cell in several pairs is drawn once; cells in none are not drawn.
    EXPECT_EQ(Names(query), (std::set<std::string>{"T1_1", "T5_1", "T5_2"}));
    Redraw();
    ASSERT_EQ(query->GetItems().size(), 3u);
    const auto& bare = static_cast<const CCellCheckLabelItem&>(*query->GetItems()[0]);
    EXPECT_EQ(bare.m_bRelated, 0);
    EXPECT_GT(PixelsBetween(Centre(1, 101), Centre(1, 105), QColor(0, 0, 255)), 0);

    // 105 lists 101: a related one-way pair, its head toward 101 (the first position).
    Relate(CellSchema::kAdjTable, 21, {{105, 101}});
    Command(kCmdMapFreqAndCodeQuery);
    Redraw();
    const auto& related = static_cast<const CCellCheckLabelItem&>(*query->GetItems()[0]);
    EXPECT_EQ(std::pair(related.m_bRelated, related.m_bOneWay), std::pair(1, 1));
    const moLib::CMoPoint first = query->GetCellShape(101, -255);
    EXPECT_EQ(std::pair(related.m_dX1, related.m_dY1), std::pair(first.GetX(), first.GetY()));

    // The selected cell's pairs again in red, each once, with their distances.
    const CString name = query->GetLayerName();
    ASSERT_TRUE(
        Manager().SetSelectedRecords(name, Manager().GetMapLayer(name).SearchExpression("CI = 101").GetDispatch()));
    EXPECT_GT(PixelsBetween(Centre(1, 101), Centre(1, 105), QColor(255, 0, 0)), 0);
    ASSERT_EQ(query->GetSelectedItems().size(), 2u);
    EXPECT_EQ(query->GetSelectedItems()[0]->m_strLabel.Left(8), "Dis:3336");

    // New distances take effect when the host says they changed, for the layers they concern.
    struct_CodeSeparateSetting distances = m_saved;
    distances.dSameCode = 1.0;
    g_systemConfig.SetCodeSeparateSetting(distances);
    Manager().RespondOptionForFreqCodeLayer(2);
    EXPECT_EQ(KeysOf(*query).size(), 3u);
    view->RespondOptionForFreqCodeLayer(1);
    EXPECT_EQ(KeysOf(*query), (Pairs{{105, 108}}));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
}

// The cells of the pairs come from the network's cell table as it stands, in its own order (a CI
// below the others added last), each CI once however many rows name it.
TEST_F(CodePlanChecksTest, TheQueryAddsThePairsCellsInTableOrderEachOnce)
{
    Execute({"INSERT INTO tbl_Cell (SiteName, CellName, CI, LAC, UARFCN, CellParameterID, CalCarrNum, CalCarrIn, "
             "Longitude, Latitude, Azimuth, BeamWidth) VALUES "
             "('T0', 'T0_1', 100, 4000, 10055, 12, 1, 1, 121.471, 31.231, 120, 65), "
             "('T0', 'T0_2', 100, 4000, 10055, 12, 1, 1, 121.472, 31.232, 240, 65)"});
    Command(kCmdMapFreqAndCodeQuery);
    CCodeQueryLayer* query = Query(MapLayerFreqAndCPIQuery);
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(KeysOf(*query).contains({101, 100}));
    std::vector<int> cis;
    for (const auto& [ci, mark] : Cells(query))
        cis.push_back(ci);
    EXPECT_EQ(cis, (std::vector<int>{101, 105, 108, 100}));
    EXPECT_TRUE(Names(query).contains("T0_1"));
}

TEST_F(CodePlanChecksTest, CustomCodeGroupPairsNeedAChannelInCommon)
{
    g_project->SetCustomCodeGroup(TRUE);
    // 103 (code 14, 10063) joins code 12's group; it shares no channel with them until its
    // secondary carrier is 10055.
    Execute({"INSERT INTO tbl_CPIGroup (CellParameterID, GroupID) VALUES (12, 1), (14, 1)"});
    Command(kCmdMapFreqAndCustomCodeQuery);
    CCodeQueryLayer* query = Query(MapLayerFreqAndCustomCPIQuery);
    ASSERT_NE(query, nullptr);
    const Pairs without = KeysOf(*query);
    for (const auto& [first, second] : without)
        EXPECT_TRUE(first != 103 && second != 103);
    Execute({"UPDATE tbl_Cell SET S_UARFCN1 = 10055 WHERE CI = 103"});
    Command(kCmdMapFreqAndCustomCodeQuery);
    EXPECT_TRUE(KeysOf(*query).contains({101, 103}));
    EXPECT_TRUE(KeysOf(*query).contains({103, 105}));
    // Without the project's custom groups the commands are not offered.
    g_project->SetCustomCodeGroup(FALSE);
    struct State : CCmdUI {
        bool on = true;
        void Enable(BOOL enable) override
        {
            CCmdUI::Enable(enable);
            on = enable != FALSE;
        }
        void SetCheck(int) override {}
    } state;
    state.m_nID = kCmdMapFreqAndCustomCodeQuery;
    state.DoUpdate(Frame(), TRUE);
    EXPECT_FALSE(state.on);
}

TEST_F(CodePlanChecksTest, AVerificationShowsTheCellsReusingTheChosenOnesAndZoomsToItsCircles)
{
    // The first verification zooms to its own cell, as does the next one; the control's full
    // extent takes the circles in (they reach beyond every cell).
    for (const int ci : {101, 106}) {
        Manager().VerifyFreqAndCPI(ci, -255);
        auto* verify = dynamic_cast<CCodeVerifyLayer*>(CheckLayer(MapLayerFreqAndCPIVerify));
        ASSERT_NE(verify, nullptr);
        const moLib::CMoPoint cell = Centre(1, ci);
        const double reach = MeterToLon(5000.0) / std::cos(cell.GetY() * 0.0174532925);
        const double reachNorth = MeterToLat(5000.0);
        for (const moLib::CMoRectangle& shown :
             {view->GetMapPtr()->GetExtent(), view->GetMapPtr()->moLib::CMap1::GetFullExtent()}) {
            EXPECT_LT(shown.GetLeft(), cell.GetX() - reach) << ci;
            EXPECT_GT(shown.GetRight(), cell.GetX() + reach) << ci;
            EXPECT_LT(shown.GetBottom(), cell.GetY() - reachNorth) << ci;
            EXPECT_GT(shown.GetTop(), cell.GetY() + reachNorth) << ci;
        }
        const moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
        EXPECT_NEAR((shown.GetLeft() + shown.GetRight()) / 2, cell.GetX(), 0.01) << ci;
    }
    Manager().VerifyFreqAndCPI(101, -255);
    auto* verify = dynamic_cast<CCodeVerifyLayer*>(CheckLayer(MapLayerFreqAndCPIVerify));
    EXPECT_EQ(Cells(verify), (CellMarks{{101, 0}, {105, 1}, {106, 1}, {108, 1}}));
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.44, 31.20, 121.56, 31.29));
    // Red within the isolation distance, blue beyond it (past the 3 km radius line of the circle).
    EXPECT_GT(PixelsBetween(Centre(1, 101), Centre(1, 105), QColor(255, 0, 0)), 0);
    EXPECT_GT(PixelsBetween(Centre(1, 101), Centre(1, 106), QColor(0, 0, 255), 0.75), 0);
    EXPECT_EQ(verify->GetItems().size(), 3u);
    // Any other label style shows the circles alone.
    tagImageVerifySetting style = g_systemConfig.GetImageVerifyInfo();
    const tagImageVerifySetting saved = style;
    style.strLabelStyle = "简单型";
    g_systemConfig.SetImageVerifyInfo(style);
    EXPECT_EQ(PixelsBetween(Centre(1, 101), Centre(1, 106), QColor(0, 0, 255), 0.75), 0);
    g_systemConfig.SetImageVerifyInfo(saved);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
}

TEST_F(CodePlanChecksTest, TheHostCentresTheMapOnACellOfTheResultsThatAVisibleLayerShows)
{
    const moLib::CMoPoint cell = Centre(1, 105);
    EXPECT_TRUE(view->SynSameFreqCodeToMap(105, -255));
    const moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
    EXPECT_NEAR((shown.GetLeft() + shown.GetRight()) / 2, cell.GetX(), 1e-9);
    EXPECT_NEAR((shown.GetBottom() + shown.GetTop()) / 2, cell.GetY(), 1e-9);
    // A cell no visible layer holds leaves the map as it is.
    g_project->GetMapLayerSettingByName(kGsmLayer)->SetLayerVisibility(0);
    for (const auto& [ci, lac] : std::vector<std::pair<int, int>>{{999, -255}, {501, 5000}}) {
        EXPECT_FALSE(view->SynSameFreqCodeToMap(ci, lac)) << ci;
        const moLib::CMoRectangle same = view->GetMapPtr()->GetExtent();
        EXPECT_EQ(std::pair(same.GetLeft(), same.GetTop()), std::pair(shown.GetLeft(), shown.GetTop())) << ci;
    }
}

TEST(IsolationDistances, SameSiteRelationsTakeTheSecondDistanceAndChannelsAreSharedByAnyCarrier)
{
    const checks::IsolationDistances distances{5000, 3000};
    for (const auto& [type, metres] : std::vector<std::pair<int, double>>{
             {0, 5000}, {1, 5000}, {2, 5000}, {3, 5000}, {4, 3000}, {5, 3000}, {6, 3000}})
        EXPECT_EQ(checks::IsolationFor(distances, type), metres) << type;
    CellParamRecord a;
    CellParamRecord b;
    a.Channel = 10055;
    b.Channel = 10063;
    EXPECT_FALSE(checks::ShareFrequency(a, b));
    b.S_UARFCN2 = 10055;
    EXPECT_TRUE(checks::ShareFrequency(a, b));
    a.Channel = b.Channel = -255;
    b.S_UARFCN2 = -255;
    EXPECT_FALSE(checks::ShareFrequency(a, b));
}

class FreqCodeDialogTest : public NeighbourChecksFixture {};

TEST_F(FreqCodeDialogTest, RefusesEmptyAndOutOfRangeValuesOfATickedBox)
{
    struct Case {
        const char* channel;  // null: not ticked
        const char* code;
        const char* refusal;  // null: accepted
        int resultChannel;
        int resultCode;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, -255, -255},
        {"16383", nullptr, "主频点值应为1～16382之间的整数!", 0, 0},
        {"0", nullptr, "主频点值应为1～16382之间的整数!", 0, 0},
        {"", nullptr, "主频点值应为1～16382之间的整数!", 0, 0},
        {"16382", "0", nullptr, 16382, 0},
        {nullptr, "128", "扰码值应为0～127之间的整数!", 0, 0},
        {nullptr, "abc", "扰码值应为0～127之间的整数!", 0, 0},
        {"12ab", "127", nullptr, 12, 127},
    };
    for (const Case& c : cases) {
        boxes.clear();
        CFreqCodeSetDialog dialog;
        afx::testing::SetModalDriver([&](CDialog& shown) {
            if (c.channel) {
                afx::testing::PressButton(shown, 3223);
                afx::testing::TypeText(shown.GetDlgItem(3221), c.channel);
            }
            if (c.code) {
                afx::testing::PressButton(shown, 3224);
                afx::testing::TypeText(shown.GetDlgItem(3222), c.code);
            }
            afx::testing::PressButton(shown, IDOK);
        });
        const INT_PTR result = dialog.DoModal();
        afx::testing::SetModalDriver({});
        if (c.refusal) {
            EXPECT_EQ(result, IDCANCEL) << c.channel << " " << c.code;
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes.front(), c.refusal);
            continue;
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
        EXPECT_EQ(std::pair(dialog.GetChannel(), dialog.GetCode()), std::pair(c.resultChannel, c.resultCode));
    }
}

}  // namespace
