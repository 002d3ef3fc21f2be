// The network checks of neighbours run from the cell-analysis bar and the layer manager: the
// lonely cells and one-way relations of the top cell layer's network, the neighbour query of a
// cell, what their layers hold and draw, and the checks refused.
#include "support/FakeServices.h"
#include "support/NeighbourChecksFixture.h"

#include "afx/core/CCmdUI.h"
#include "afx/dialogs/DialogTesting.h"
#include "basekit/SystemState.h"
#include "basekit/config/CSystemConfig.h"
#include "checks/CUnilateralCellVerifyLayer.h"
#include "checks/NetworkProducers.h"
#include "listenkit/IObserver.h"
#include "mapctl/CMoToolManager.h"
#include "view/MapCommandIds.h"

namespace {

using CellMarks = std::vector<std::pair<int, int>>;

class NeighbourCheckCommandsTest : public NeighbourChecksFixture {
protected:
    // Enabled as the frame's update rule says.
    bool Enabled(UINT id)
    {
        struct State : CCmdUI {
            bool on = false;
            void Enable(BOOL enable) override
            {
                CCmdUI::Enable(enable);
                on = enable != FALSE;
            }
            void SetCheck(int) override {}
        } state;
        state.m_nID = id;
        state.DoUpdate(Frame(), TRUE);
        return state.on;
    }
};

TEST_F(NeighbourCheckCommandsTest, TheNetworkWideChecksRunFromTheBarOnTheTopCellLayersNetwork)
{
    ASSERT_TRUE(Enabled(kCmdMapUnilatralCellVerify));
    ASSERT_TRUE(Enabled(kCmdMapLonelyCellVerify));
    Command(kCmdMapUnilatralCellVerify);
    auto* oneWay = dynamic_cast<CUnilateralCellVerifyLayer*>(CheckLayer(MapLayerUnilateralCellVerify));
    ASSERT_NE(oneWay, nullptr);
    // The neighbour of the one-way relation, every cell marked "副" (no cell was chosen).
    EXPECT_EQ(Cells(oneWay), (CellMarks{{103, 1}}));
    EXPECT_EQ(oneWay->GetServingCells(), (std::set<CellKey>{{101, -255}}));
    // One line from the serving cell to the neighbour, its single head at the neighbour.
    EXPECT_GT(BlueBetween(Centre(1, 101), Centre(1, 103)), 0);
    EXPECT_EQ(BlueBetween(Centre(1, 101), Centre(1, 102)), 0);
    ASSERT_EQ(oneWay->GetItems().size(), 1u);
    const CCellCheckItem& item = *oneWay->GetItems().front();
    EXPECT_EQ(std::pair(item.m_dX1, item.m_dY1), std::pair(Centre(1, 103).GetX(), Centre(1, 103).GetY()));
    EXPECT_EQ(std::pair(item.m_dX2, item.m_dY2), std::pair(Centre(1, 101).GetX(), Centre(1, 101).GetY()));
    EXPECT_EQ(item.m_bOneWay, 1);

    // A second check hides the first; running the first again reuses its subject and layer.
    ISubject* subject = Manager().GetProducerSubject(1, checks::kUnilateralProducer);
    Command(kCmdMapLonelyCellVerify);
    CCellCheckLayer* lonely = CheckLayer(MapLayerLonelyCellVerify);
    ASSERT_NE(lonely, nullptr);
    EXPECT_EQ(Cells(lonely), (CellMarks{{104, 1}}));
    EXPECT_FALSE(CMapMgr::IsLayerVisibleInSetting(oneWay->GetLayerName()));
    Command(kCmdMapUnilatralCellVerify);
    EXPECT_EQ(CheckLayer(MapLayerUnilateralCellVerify), oneWay);
    EXPECT_EQ(Manager().GetProducerSubject(1, checks::kUnilateralProducer), subject);
    EXPECT_TRUE(CMapMgr::IsLayerVisibleInSetting(oneWay->GetLayerName()));
    EXPECT_FALSE(CMapMgr::IsLayerVisibleInSetting(lonely->GetLayerName()));
    EXPECT_EQ(Cells(oneWay), (CellMarks{{103, 1}}));

    // The zoom to the one-way layer takes in its serving cells.
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(122.0, 32.0, 122.1, 32.1));
    Manager().ZoomToLayer(oneWay->GetLayerName());
    const moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
    for (const int ci : {101, 103}) {
        const moLib::CMoPoint centre = Centre(1, ci);
        EXPECT_TRUE(shown.GetLeft() < centre.GetX() && centre.GetX() < shown.GetRight() &&
                    shown.GetBottom() < centre.GetY() && centre.GetY() < shown.GetTop())
            << ci;
    }

    // A relation edit runs the check again: 103 now lists 101 back, so nothing is one way, and
    // the serving cells are those of the new run alone.
    Manager().AddNeighbour(103, 101, -255, -255, 1);
    EXPECT_TRUE(Cells(oneWay).empty());
    EXPECT_TRUE(oneWay->GetServingCells().empty());
    Manager().DeleteNeighbour(103, 101, -255, -255, 1);
    EXPECT_EQ(Cells(oneWay), (CellMarks{{103, 1}}));

    // With the GSM layer on top the checks are of GSM cells, in layers named "_GSM".
    PutOnTop(kGsmLayer);
    Command(kCmdMapUnilatralCellVerify);
    auto* gsm = dynamic_cast<CUnilateralCellVerifyLayer*>(CheckLayer(MapLayerUnilateralCellVerify, "_GSM"));
    ASSERT_NE(gsm, nullptr);
    EXPECT_EQ(Cells(gsm), (CellMarks{{503, 1}}));
    EXPECT_EQ(gsm->GetServingCells(), (std::set<CellKey>{{502, 5000}}));
    EXPECT_GT(BlueBetween(Centre(2, 502, 5000), Centre(2, 503, 5000)), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NeighbourCheckCommandsTest, TheNeighbourQueryShowsTheCellWithItsNeighboursAndWhetherTheyListItBack)
{
    Manager().QueryNeighbourCells(101, -255);
    CCellCheckLayer* query = CheckLayer(MapLayerNeighbourCellQuery);
    ASSERT_NE(query, nullptr);
    // The neighbours, then the chosen cell, marked "主".
    EXPECT_EQ(Cells(query), (CellMarks{{102, 1}, {103, 1}, {101, 0}}));
    Redraw();
    ASSERT_EQ(query->GetItems().size(), 2u);
    const CCellCheckItem& mutual = *query->GetItems()[0];
    const CCellCheckItem& oneWay = *query->GetItems()[1];
    // 102 lists 101 back and shares its channel; 103 does neither.
    EXPECT_EQ(std::pair(mutual.m_bOneWay, mutual.m_nTag), std::pair(0, 1));
    EXPECT_EQ(std::pair(oneWay.m_bOneWay, oneWay.m_nTag), std::pair(1, 0));
    EXPECT_EQ(std::pair(mutual.m_dX2, mutual.m_dY2), std::pair(Centre(1, 101).GetX(), Centre(1, 101).GetY()));
    EXPECT_GT(BlueBetween(Centre(1, 101), Centre(1, 102)), 0);
    // With the simple label style the cells show without lines.
    tagImageVerifySetting verify = g_systemConfig.GetImageVerifyInfo();
    const tagImageVerifySetting saved = verify;
    verify.strLabelStyle = "简单型";
    g_systemConfig.SetImageVerifyInfo(verify);
    EXPECT_EQ(BlueBetween(Centre(1, 101), Centre(1, 102)), 0);
    g_systemConfig.SetImageVerifyInfo(saved);
    // The main cell takes the image verify setting's colour, the others its second one; a reload
    // (new thresholds) keeps the legend's colours.
    g_project->GetMapLayerSettingByName(query->GetLayerName())->SetColorRenderName(CCellCheckLayer::kMainField);
    query->ClearLegendTables();
    query->InitRender();
    std::vector<LegendEntry> legend;
    query->GetColorLegend(legend);
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0].value, static_cast<int>(saved.crMainCell));
    EXPECT_EQ(legend[1].value, static_cast<int>(saved.crOtherCell));
    query->SetLegendColor("1", 0x123456);
    query->Reload(query->GetObserver()->GetSubject());
    EXPECT_EQ(query->GetLegendColor("1"), 0x123456);
    // The query of another cell uses the same layer.
    Manager().QueryNeighbourCells(102, -255);
    EXPECT_EQ(CheckLayer(MapLayerNeighbourCellQuery), query);
    EXPECT_EQ(Cells(query), (CellMarks{{101, 1}, {102, 0}}));

    // A GSM cell's query: its neighbours by CI and LAC in a "_GSM" layer.
    Manager().QueryNeighbourCells(502, 5000);
    CCellCheckLayer* gsm = CheckLayer(MapLayerNeighbourCellQuery, "_GSM");
    ASSERT_NE(gsm, nullptr);
    EXPECT_EQ(Cells(gsm), (CellMarks{{501, 1}, {503, 1}, {502, 0}}));
    EXPECT_EQ(gsm->GetSelectedLAC(), 5000);
    // Without its LAC the GSM cell is not known: no cell is added.
    gsm->SetSelectedLAC(-255);
    gsm->Reload(gsm->GetObserver()->GetSubject());
    EXPECT_EQ(Cells(gsm), (CellMarks{{501, 1}, {503, 1}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NeighbourCheckCommandsTest, ChecksThatDoNotApplyAreRefused)
{
    // GSM cells have no code checks: the subject is filled, then the layer refused.
    Manager().VerifyFreqAndCPI(501, 5000);
    EXPECT_EQ(boxes, std::vector<CString>{"该功能目前不支持GSM小区!"});
    EXPECT_NE(Manager().GetProducerSubject(2, "NetworkFreqAndCPIVerifyProducer"), nullptr);
    EXPECT_EQ(CheckLayer(MapLayerFreqAndCPIVerify), nullptr);
    EXPECT_EQ(CheckLayer(MapLayerFreqAndCPIVerify, "_GSM"), nullptr);
    // The project holds no relations of LTE cells.
    boxes.clear();
    Import(std::string("SiteName,CellName,CI,LAC,Frequency,CellPhyID") + kPlacement +
               "L1,L1_1,7001,6000,38950,12,1,1,121.50,31.21,0,65\n",
           CellSchema::kCellTable, 7);
    const CString lteLayer = "地图窗口-Network-Cell_LTE";
    ASSERT_NE(Show(lteLayer, 7), nullptr);
    g_project->GetMapLayerSettingByName(lteLayer)->SetLayerVisibility(1);
    PutOnTop(lteLayer);
    Manager().VerifyLonelyCells();
    Manager().QueryNeighbourCells(7001, -255);
    EXPECT_EQ(boxes, (std::vector<CString>{"该功能目前不支持LTE小区!", "该功能目前不支持LTE小区!"}));
    EXPECT_EQ(Manager().GetProducerSubject(7, checks::kLonelyProducer), nullptr);
    EXPECT_EQ(CheckLayer(MapLayerLonelyCellVerify, "_LTE"), nullptr);
    EXPECT_EQ(CheckLayer(MapLayerLonelyCellVerify), nullptr);
    // Nor do LTE cells have the channels and codes of the code plan checks: neither a query (its
    // channel and code dialog is not asked) nor a verification runs, and nothing is drawn.
    afx::testing::SetModalDriver([](CDialog& dialog) { afx::testing::PressButton(dialog, IDOK); });
    const struct {
        void (CMapMgr::*query)();
        MapLayerTypeEnum type;
        const char* producer;
    } codeChecks[] = {
        {&CMapMgr::QueryFreqAndCPI, MapLayerFreqAndCPIQuery, "NetworkFreqAndCPIQueryProducer"},
        {&CMapMgr::QueryFreqAndDownCPI, MapLayerFreqAndDownCPIQuery, "NetworkFreqAndDownCPIQueryProducer"},
        {&CMapMgr::QueryFreqAndCustomCPI, MapLayerFreqAndCustomCPIQuery, "NetworkFreqAndCustomCPIQueryProducer"},
        {&CMapMgr::QuerySameCode, MapLayerSameCodeQuery, "NetworkSameCodeQueryProducer"},
    };
    for (const auto& check : codeChecks) {
        boxes.clear();
        (Manager().*check.query)();
        EXPECT_EQ(boxes, std::vector<CString>{"该功能目前不支持LTE小区!"}) << check.producer;
        EXPECT_EQ(Manager().GetProducerSubject(7, check.producer), nullptr) << check.producer;
        EXPECT_EQ(CheckLayer(check.type), nullptr) << check.producer;
    }
    boxes.clear();
    Manager().VerifySameCode(7001, -255);
    EXPECT_EQ(boxes, std::vector<CString>{"该功能目前不支持LTE小区!"});
    EXPECT_EQ(CheckLayer(MapLayerSameCodeVerify), nullptr);
    afx::testing::SetModalDriver({});
    // Other protocols and names make no subject.
    EXPECT_EQ(Manager().RunNetworkProducer(4, checks::kLonelyProducer, -255, -255), nullptr);
    EXPECT_EQ(Manager().RunNetworkProducer(1, "NetworkNoSuchProducer", -255, -255), nullptr);
    EXPECT_EQ(Manager().GetProducerSubject(1, "NetworkNoSuchProducer"), nullptr);
    // Without a visible cell layer no check runs, and nothing is said.
    boxes.clear();
    for (const CString& name : {CString(kTdLayer), CString(kGsmLayer), lteLayer})
        g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(0);
    Manager().VerifyUnilateralNeighbours();
    EXPECT_EQ(CheckLayer(MapLayerUnilateralCellVerify), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NeighbourCheckCommandsTest, TheBarOffersEachCheckWhereItApplies)
{
    // The neighbour query, but not for the host's active LTE stream.
    FakeStream lte("LTE_Drive", "LTE", 1, 2), td("TD_Drive", "TD-SCDMA", 1, 2);
    FakeServices services;
    services.streams = {{"LTE_Drive", &lte}, {"TD_Drive", &td}};
    view->InitServiceMgr(&services);
    const CString active = g_strActiveStreamName;
    g_strActiveStreamName = "TD_Drive";
    EXPECT_TRUE(Enabled(kCmdMapNBorCellVerify));
    g_strActiveStreamName = "LTE_Drive";
    EXPECT_FALSE(Enabled(kCmdMapNBorCellVerify));
    g_strActiveStreamName = active;
    view->InitServiceMgr(nullptr);
    // The lonely cells and one-way neighbours want both networks' cell layers.
    ASSERT_TRUE(Manager().RemoveLayer(kGsmLayer, FALSE));
    EXPECT_TRUE(Enabled(kCmdMapNBorCellVerify));
    EXPECT_FALSE(Enabled(kCmdMapLonelyCellVerify));
    EXPECT_FALSE(Enabled(kCmdMapUnilatralCellVerify));
}

TEST_F(NeighbourCheckCommandsTest, ACustomGroupToolGivesWayToTheSelectToolWhenTheGroupsAreSwitchedOff)
{
    struct Checked : CCmdUI {
        int on = -1;
        void SetCheck(int check) override { on = check; }
    };
    const auto checked = [&](UINT id) {
        Checked state;
        state.m_nID = id;
        state.DoUpdate(Frame(), TRUE);
        return state.on;
    };
    // The verification records itself; the query records nothing, so the host makes it current.
    const struct {
        UINT id;
        bool chosenByCommand;
    } cases[] = {{kCmdMapFreqAndCustomCodeVerify, true}, {kCmdMapFreqAndCustomCodeQuery, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        g_project->SetCustomCodeGroup(TRUE);
        if (c.chosenByCommand)
            Command(c.id);
        else
            Frame()->SetCurToolID(static_cast<int>(c.id));
        ASSERT_EQ(Frame()->GetCurToolID(), static_cast<int>(c.id));
        EXPECT_EQ(checked(c.id), 1);
        EXPECT_TRUE(Enabled(c.id));
        // The groups stay on: the tool stays.
        EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(c.id));

        g_project->SetCustomCodeGroup(FALSE);
        EXPECT_EQ(checked(c.id), 0);
        EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(kCmdMapToolsArrow));
        EXPECT_EQ(view->GetMapPtr()->GetToolManager()->GetCurToolName(), CString("ToolSelect"));
        EXPECT_FALSE(Enabled(c.id));
    }
    // Another current tool is left alone.
    Command(kCmdMapToolsZoomIn);
    EXPECT_EQ(checked(kCmdMapFreqAndCustomCodeVerify), 0);
    EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(kCmdMapToolsZoomIn));
}

TEST_F(NeighbourCheckCommandsTest, ThePicksOfTheVerifyToolsFindTheCellsOfTheirNetworks)
{
    // A TD-SCDMA cell over the GSM cell 501.
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "T5,T5_1,105,4000,10055,16,1,1,121.47,31.19,0,65\n",
           CellSchema::kCellTable, 1);
    ASSERT_NE(Show(kTdLayer, 1), nullptr);
    ASSERT_TRUE(Manager().SetCellLayerRadius(kTdLayer, kSiteRadius));
    const moLib::CMoPoint both = Centre(2, 501, 5000);
    const moLib::CMoPoint td = Centre(1, 101);
    using Keys = std::vector<CellKey>;
    EXPECT_EQ(Manager().GetCellsAtPointByProtocol(both.GetX(), both.GetY(), 1), (Keys{{105, -255}}));
    EXPECT_EQ(Manager().GetCellsAtPointByProtocol(both.GetX(), both.GetY(), 2), (Keys{{501, 5000}}));
    EXPECT_EQ(Manager().GetCellsAtPointByProtocol(both.GetX(), both.GetY(), 3), (Keys{{105, -255}, {501, 5000}}));
    EXPECT_EQ(Manager().GetCellsAtPointByProtocol(td.GetX(), td.GetY(), 2), Keys{});
    EXPECT_EQ(Manager().GetCellsAtPointByProtocol(both.GetX(), both.GetY(), 4), Keys{});
    // Without TD-to-GSM check layers the cell layers of the network tell.
    EXPECT_EQ(Manager().GetTDGSMCellsAtPoint(both.GetX(), both.GetY(), 1), (Keys{{105, -255}}));
    EXPECT_EQ(Manager().GetTDGSMCellsAtPoint(both.GetX(), both.GetY(), 2), (Keys{{501, 5000}}));
    // No code verification layer, no neighbour optimisation layer: nothing.
    EXPECT_EQ(Manager().GetCodeVerifyCellsAtPoint(td.GetX(), td.GetY(), MapLayerFreqAndCPIVerify), Keys{});
    EXPECT_EQ(Manager().GetCodeVerifyCellsAtPoint(td.GetX(), td.GetY(), MapLayerFreqAndCPIQuery), Keys{});
    EXPECT_EQ(Manager().GetAdviceProtocolType(), -1);
}

TEST_F(NeighbourCheckCommandsTest, DistancesAreOnlyLabelledBetweenKnownCells)
{
    EXPECT_EQ(CCellCheckLayer::FormatCellDistance(101, 102), "Dis:1901.7(m)");
    EXPECT_EQ(CCellCheckLayer::FormatCellDistance(101, 9999), "");
    EXPECT_EQ(CCellCheckLayer::GetCellDistanceByCI(9999, 101), std::nullopt);
}

}  // namespace
