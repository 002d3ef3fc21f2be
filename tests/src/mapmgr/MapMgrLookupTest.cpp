// The layer manager's lookups: the registries' groups, getters and observer getters, the current
// layer, the cell layers by stored visibility and order, the current stream and its layers, the
// select tool's selections, and the refreshes over the check and automatic coverage layers.
#include "support/MapMgrTestSupport.h"

#include "autocover/CAutoWeakCoverLayer.h"
#include "basekit/SystemState.h"
#include "cells/CCellLayer.h"
#include "listenkit/IObserver.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolManager.h"
#include "tools/CMoToolSelect.h"

#include <set>

namespace {

// A cell layer of one protocol holding the cells of the given CIs, each at (116 + CI, 39 + protocol).
class SampleCellLayer : public SampleLayerOf<CCellLayer> {
public:
    using SampleLayerOf<CCellLayer>::SampleLayerOf;

    // The LAC is ignored, so the tests can pass -255 throughout. A cell that is not held gives an
    // empty point. CI 7 with protocol 1 gives (123, 40), and the latitude thus tells which layer
    // answered.
    moLib::CMoPoint GetCellShape(int ci, int) override
    {
        return cells.contains(ci) ? moLib::CMoPoint::Make(116.0 + ci, 39.0 + protocol) : moLib::CMoPoint();
    }
    // Goes through GetCellShape so that both lookups agree on which cells exist and where they
    // lie.
    moLib::CMoShape FindCellShape(int ci, int lac) override { return moLib::CMoShape(GetCellShape(ci, lac)); }
    int GetProtocolType() override { return protocol; }

    std::set<int> cells;
    int protocol = 1;
};

// The tests fill the manager's registries with sample layers and compare what its lookups return.
// CellLayer, StoreIndex and Hide prepare cell layers together with their stored settings, which
// decide order and visibility independently of the map control. The active stream name is a global
// that some tests change, so it is saved when the fixture is constructed and restored in TearDown.
class MapMgrLookupTest : public MapMgrTest {
protected:
    void TearDown() override
    {
        g_strActiveStreamName = m_savedStream;
        MapMgrTest::TearDown();
    }
    void CellLayer(const CString& name, int protocol, std::set<int> cells)
    {
        SampleCellLayer* layer = AddLayer<SampleCellLayer>(name, MapLayerCell);
        layer->protocol = protocol;
        layer->cells = std::move(cells);
        // StoreIndex and Hide use the setting's pointer unchecked, so they may be called only
        // after a setting has been ensured here.
        Manager().EnsureLayerSetting(name, MapLayerCell);
    }
    static void StoreIndex(const CString& name, int index)
    {
        g_project->GetMapLayerSettingByName(name)->SetLayerIndex(index);
    }
    static void Hide(const CString& name) { g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(0); }

private:
    // Initialised when the fixture object is built, before a test body can change the global.
    CString m_savedStream = g_strActiveStreamName;
};

TEST_F(MapMgrLookupTest, TheGroupsAndGettersSearchTheirOwnRegistries)
{
    AddLayer("mark", MapLayerMark);
    AddLayer("trace", MapLayerLogTrace);
    AddLayer("coverage", MapLayerOverAngleCoverage);
    AddLayer("zone2", MapLayerOneCellCoverZone);
    AddLayer("zone1", MapLayerAllCellCoverZone);
    MakeLayer("plain");

    EXPECT_TRUE(Manager().IsMarkLayer("mark"));
    // GetLayer and FindLayer cover different registries: the mark layer is known to the first and
    // not the second, the trace layer the other way round.
    EXPECT_NE(Manager().GetLayer("mark"), nullptr);
    EXPECT_EQ(Manager().FindLayer("mark"), nullptr);
    EXPECT_TRUE(Manager().IsDataLayer("trace"));
    EXPECT_EQ(Manager().GetLayer("trace"), nullptr);
    EXPECT_NE(Manager().FindLayer("trace"), nullptr);
    EXPECT_EQ(Manager().GetLayer("coverage"), nullptr);
    // Two null pointers would also compare equal, so the next check is needed to give this one
    // meaning.
    EXPECT_EQ(Manager().GetAnalysisLayer("coverage"), Manager().GetCoverageLayer("coverage"));
    EXPECT_NE(Manager().GetAnalysisLayer("coverage"), nullptr);
    EXPECT_FALSE(Manager().IsDataLayer("plain") || Manager().IsAnalysisLayer("plain"));

    // The mark layer was added first but is listed second, so the result does not follow the order
    // of adding.
    EXPECT_EQ(Manager().GetDataLayerNames(), (std::vector<CString>{"trace", "mark"}));
    // "zone2" was added before "zone1", yet the zones come out by name and ahead of the coverage
    // layer.
    EXPECT_EQ(Manager().GetAnalysisLayerNames(), (std::vector<CString>{"zone1", "zone2", "coverage"}));
    // The null already in the vector must survive, which shows that the getter appends and does
    // not clear what the caller passes in.
    std::vector<CMapLayerBase*> zones = {nullptr};
    Manager().GetCoverZoneLayers(zones);
    EXPECT_EQ(zones,
              (std::vector<CMapLayerBase*>{nullptr, Manager().FindLayer("zone1"), Manager().FindLayer("zone2")}));
}

TEST_F(MapMgrLookupTest, EachRegistrysObserverGetterAndGetObserverAnswerByTheRegistry)
{
    using Getter = IObserver* (CMapMgr::*)(const CString&) const;
    // One row per layer type to try. Types that share a registry, such as MapLayerIE and
    // MapLayerScannerBestCellLine, name the same getter.
    struct Case {
        MapLayerTypeEnum type;
        Getter getter;  // null: the host gets no observers of the registry's layers
    };
    const Case cases[] = {
        {MapLayerIE, &CMapMgr::GetIELayerObserver},
        {MapLayerScannerBestCellLine, &CMapMgr::GetIELayerObserver},
        {MapLayerCustomEvent, &CMapMgr::GetEventLayerObserver},
        {MapLayerCell, &CMapMgr::GetCellLayerObserver},
        {MapLayerSiteValue, &CMapMgr::GetSiteValueLayerObserver},
        {MapLayerSameCodeQuery, &CMapMgr::GetCellCheckLayerObserver},
        {MapLayerMark, &CMapMgr::GetMarkLayerObserver},
        {MapLayerNeighborAdvice, &CMapMgr::GetNeighborAdviceLayerObserver},
        {MapLayerNeighborOptimize, &CMapMgr::GetNeighborOptimizeLayerObserver},
        {MapLayerNetLine, &CMapMgr::GetNetLineLayerObserver},
        {MapLayerPilotPollution, &CMapMgr::GetCoverageLayerObserver},
        {MapLayerAutoIndoorLeakage, &CMapMgr::GetAutoCoverLayerObserver},
        {MapLayerLogTrace, nullptr},
        {MapLayerCellVariant, nullptr},
        {MapLayerOneCellCoverZoneReserved, nullptr},
    };
    for (const Case& c : cases) {
        // The type's number makes each name distinct, so layers from earlier rows stay registered
        // without clashing. A type with value 0 becomes "layer0", the name used after the loop.
        const CString name = "layer" + CString(std::to_string(c.type).c_str());
        SampleLayer* layer = AddLayer(name, c.type);
        ASSERT_NE(layer, nullptr) << c.type;
        // For a row without a getter the layer does exist, and GetObserver must still answer null.
        IObserver* expected = c.getter ? layer->GetObserver() : nullptr;
        EXPECT_EQ(Manager().GetObserver(name, c.type), expected) << c.type;
        if (c.getter) {
            // Calls the row's getter through its member pointer. It must return the same observer
            // that GetObserver found by type.
            EXPECT_EQ((Manager().*c.getter)(name), expected) << c.type;
            EXPECT_EQ((Manager().*c.getter)("absent"), nullptr) << c.type;
        }
    }
    // A getter answers only for its own registry.
    EXPECT_EQ(Manager().GetEventLayerObserver("layer0"), nullptr);
    // The name is registered, but asking with a type from another registry must not find it.
    EXPECT_EQ(Manager().GetObserver("layer0", MapLayerEvent), nullptr);
}

TEST_F(MapMgrLookupTest, TheCurrentLayerIsTheLastToFollowASelectionElseTheFirstIELayerByName)
{
    EXPECT_TRUE(Manager().GetCurLayerName().IsEmpty());
    AddLayer("b", MapLayerIE);
    AddLayer("a", MapLayerScannerBestCellLine);
    // "b" was added first, so the name decides and not the order of adding.
    EXPECT_EQ(Manager().GetCurLayerName(), CString("a"));

    // A point selection that the layer follows makes it current.
    SampleLayer* followed = AddLayer("followed", MapLayerEvent);
    AddPoints(followed, {{"116.30", "39.90"}});
    // The null pointer carries just the tool's type, which tells SelectTool which tool to make
    // current. This comes before the selection is stored, because selections are kept in that
    // tool.
    view->GetMapPtr()->GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE);
    ASSERT_TRUE(Manager().SetSelectedRecords("followed", Manager().GetMapLayer("followed").GetRecords().GetDispatch()));
    // Storing a selection is not enough: the layer becomes current once it locates the selected
    // point, here taking over from "a".
    EXPECT_EQ(followed->LocateByMessageID(0.0, 0.0), 1);
    EXPECT_EQ(Manager().GetCurLayerName(), CString("followed"));
}

TEST_F(MapMgrLookupTest, CellLayersAreFoundByTheirStoredVisibilityAndOrder)
{
    CellLayer("W-S-Cell_GSM", GSM, {2});
    CellLayer("W-S-Cell", TDSCDMA, {1, 2});
    // The stored order counts, not the control's (where the GSM layer lies below).
    StoreIndex("W-S-Cell", 5);
    StoreIndex("W-S-Cell_GSM", 3);
    const auto nameOf = [](const CMapLayerBase* layer) { return layer ? layer->GetLayerName() : CString("none"); };

    // Both layers hold CI 2. The GSM layer wins because its stored index 3 is lower than 5. Note
    // the argument order: FindCellLayer takes the CI first, while FindCellShape and
    // GetCellProtocolType take the LAC first.
    EXPECT_EQ(nameOf(Manager().FindCellLayer(2, -255)), CString("W-S-Cell_GSM"));
    // The first layer by name that holds the cell gives its point: the TD-SCDMA layer's.
    EXPECT_EQ(Manager().FindCellShape(-255, 2).GetY(), 40.0);
    EXPECT_EQ(Manager().GetCellProtocolType(-255, 2), TDSCDMA);
    EXPECT_EQ(nameOf(Manager().GetTopCellLayer()), CString("W-S-Cell_GSM"));
    EXPECT_EQ(nameOf(Manager().FindCellLayer(3, -255)), CString("none"));
    EXPECT_TRUE(Manager().FindCellShape(-255, 3).IsEmpty());

    // CI 1 is held by this layer alone, so hiding it makes the cell unknown to the lookups: no
    // layer, an empty shape and protocol 0.
    Hide("W-S-Cell");
    EXPECT_EQ(nameOf(Manager().FindCellLayer(1, -255)), CString("none"));
    EXPECT_TRUE(Manager().FindCellShape(-255, 1).IsEmpty());
    EXPECT_EQ(Manager().GetCellProtocolType(-255, 1), 0);
    EXPECT_FALSE(Manager().IsCellLayerVisible(TDSCDMA));
    EXPECT_TRUE(Manager().IsCellLayerVisible(GSM));
    EXPECT_FALSE(Manager().IsCellLayerVisible(LTE));
    Hide("W-S-Cell_GSM");
    EXPECT_EQ(Manager().GetTopCellLayer(), nullptr);
    // Registration, not visibility, answers these.
    EXPECT_EQ(nameOf(Manager().GetCellLayerByProtocol(TDSCDMA)), CString("W-S-Cell"));
    EXPECT_TRUE(Manager().HasCellLayer(GSM));
    // True although neither layer was given DOUBLEPROTOCOL as its own protocol; a GSM and a
    // TD-SCDMA layer are registered.
    EXPECT_TRUE(Manager().HasCellLayer(DOUBLEPROTOCOL));
    EXPECT_FALSE(Manager().HasCellLayer(LTE));
}

TEST_F(MapMgrLookupTest, ZoomingToACellShowsItsLayerAndTheCellsShapeWithAMargin)
{
    CellLayer("W-S-Cell", TDSCDMA, {7});
    // The two points give the layer an extent of 116.3 to 116.4 by 39.5 to 39.9, well away from
    // the cell itself.
    AddPoints(Manager().GetLayer("W-S-Cell"), {{"116.30", "39.90"}, {"116.40", "39.50"}});
    CellLayer("W-S-Cell_GSM", GSM, {});
    moLib::CMap1Ex* map = view->GetMapPtr();
    // A known extent far from the data, so that both a missing and an unwanted zoom can be seen.
    map->SetExtent(moLib::CMoRectangle::Make(0.0, 0.0, 1.0, 1.0));

    // A layer without features leaves the extent.
    Manager().ZoomToCell("W-S-Cell_GSM", 7, -255);
    EXPECT_TRUE(MapShows(moLib::CMoRectangle::Make(0.0, 0.0, 1.0, 1.0)));
    EXPECT_FALSE(MapShows(moLib::CMoRectangle::Make(116.3, 39.5, 116.4, 39.9)));

    // The cell at (123, 40) is taken in, with a tenth of the larger side around.
    Manager().ZoomToCell("W-S-Cell", 7, -255);
    // Taking in the cell widens the extent to 116.3 to 123.0 by 39.5 to 40.0. The sides are 6.7
    // and 0.5, so the margin is 0.67 in both directions.
    EXPECT_TRUE(MapShows(moLib::CMoRectangle::Make(116.3 - 0.67, 39.5 - 0.67, 123.0 + 0.67, 40.0 + 0.67)));
    EXPECT_FALSE(MapShows(moLib::CMoRectangle::Make(0.0, 0.0, 1.0, 1.0)));
}

// A layer of one point has an extent without size: the zoom still shows some 100 m around it.
TEST_F(MapMgrLookupTest, ZoomingToALayerOfOnePointShowsItsSurroundings)
{
    AddPoints(AddLayer("one", MapLayerIE), {{"116.30", "39.90"}});
    Manager().ZoomToLayer("one");
    const moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
    // The lower bounds rule out an extent without size. In latitude 0.001 degrees is about 111 m,
    // and the height must also stay below 0.01 so that the point is not lost in a wide view.
    EXPECT_GE(shown.GetWidth(), 0.001);
    EXPECT_GE(shown.GetHeight(), 0.001);
    EXPECT_LT(shown.GetHeight(), 0.01);
    EXPECT_TRUE(MapShows(moLib::CMoRectangle::Make(116.2996, 39.8996, 116.3004, 39.9004)));
}

TEST_F(MapMgrLookupTest, TheStreamsLayerIsTheVisibleOneLeastOffsetAndThenHighestOnTheMap)
{
    g_strActiveStreamName = "S";
    EXPECT_EQ(Manager().GetStreamName(), CString("S"));
    g_strActiveStreamName = "T";
    // The first GetStreamName took over the global's value and the manager keeps it, so a later
    // change of the global has no effect.
    EXPECT_EQ(Manager().GetStreamName(), CString("S"));

    const auto placed = [this](const CString& name, MapLayerTypeEnum type, double x) {
        AddLayer(name, type)->SetOffset(x, 0.0);
    };
    // A and B are equally far off, 5 to either side, so the sign must not matter. The tie goes to
    // B, which was added later and lies higher. C has no offset but belongs to stream T.
    placed("W-S-A", MapLayerIE, 5.0);
    placed("W-S-B", MapLayerIE, -5.0);
    placed("W-T-C", MapLayerIE, 0.0);
    placed("W-S-E1", MapLayerEvent, 0.0);
    placed("W-S-E2", MapLayerEvent, 3.0);
    EXPECT_EQ(Manager().GetStreamIELayerName(), CString("W-S-B"));
    // E2 lies higher, but the smaller offset is compared first, so E1 wins with 0 against 3.
    EXPECT_EQ(Manager().GetStreamEventLayerName(), CString("W-S-E1"));
    placed("W-S-D", MapLayerIE, 0.0);
    // D would win with its offset of 0 if it were visible.
    Manager().GetMapLayer("W-S-D").SetVisible(FALSE);
    EXPECT_EQ(Manager().GetStreamIELayerName(), CString("W-S-B"));
    // The stream part of a name is compared whole: neither a longer stream nor a stream-less
    // name belongs to S, however little they are offset.
    placed("W-S1-F", MapLayerIE, 0.0);
    // The stream part of this name is empty, which matters again at the end, when the current
    // stream is empty too.
    placed("W--G", MapLayerIE, 0.0);
    placed("W-S1-E3", MapLayerEvent, 0.0);
    EXPECT_EQ(Manager().GetStreamIELayerName(), CString("W-S-B"));
    Manager().SetStreamName("S1");
    EXPECT_EQ(Manager().GetStreamIELayerName(), CString("W-S1-F"));
    EXPECT_EQ(Manager().GetStreamEventLayerName(), CString("W-S1-E3"));
    Manager().SetStreamName("none");
    EXPECT_TRUE(Manager().GetStreamIELayerName().IsEmpty());
    // Without a current stream there is no stream's layer.
    g_strActiveStreamName.Empty();
    Manager().SetStreamName("");
    EXPECT_TRUE(Manager().GetStreamIELayerName().IsEmpty());
    EXPECT_TRUE(Manager().GetStreamEventLayerName().IsEmpty());
}

TEST_F(MapMgrLookupTest, SelectionsLiveInTheSelectToolOnceItExists)
{
    SampleLayer* layer = AddLayer("picked", MapLayerIE);
    AddPoints(layer, {{"116.30", "39.90"}});
    // The wrapper stays in scope for the whole test because the raw pointer taken from it is
    // compared by identity below.
    const moLib::CMoRecordset all = Manager().GetMapLayer("picked").GetRecords();
    const LPDISPATCH records = all.GetDispatch();
    // A value that the test never selects as a mode, so a write through the pointer can be
    // noticed.
    int mode = -1;
    // A window starts with its select tool, so the manager reaches it at once.
    ASSERT_NE(view->GetMapPtr()->GetToolManager()->GetTool("ToolSelect"), nullptr);
    EXPECT_EQ(Manager().GetSelectedRecords("picked", &mode), nullptr);

    auto* tool = static_cast<CMoToolSelect*>(
        view->GetMapPtr()->GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE));
    tool->SetSelectMode(2);
    EXPECT_TRUE(Manager().SetSelectedRecords("picked", records));
    EXPECT_EQ(Manager().GetSelectedRecords("picked", &mode), records);
    // The mode set on the tool comes back through the out parameter along with the records.
    EXPECT_EQ(mode, 2);
    // An empty recordset keeps the selection; clearing drops it and leaves the mode untouched.
    const moLib::CMoRecordset none = Manager().GetMapLayer("picked").SearchExpression("MessageID = 9");
    EXPECT_FALSE(Manager().SetSelectedRecords("picked", none.GetDispatch()));
    EXPECT_EQ(Manager().GetSelectedRecords("picked", &mode), records);
    Manager().ClearLayerSelection("picked");
    // The earlier successful call left 2 here. Resetting it lets the last check show that a lookup
    // without a selection does not write the mode.
    mode = -1;
    EXPECT_EQ(Manager().GetSelectedRecords("picked", &mode), nullptr);
    EXPECT_EQ(mode, -1);
}

TEST_F(MapMgrLookupTest, VerificationLayersOfTheRenderedProducersAreRenderedAgain)
{
    ISubject query;
    query.SetName("NetworkNeighbourCellQueryProducer");
    ISubject lonely;
    lonely.SetName("NetworkLonelyCellVerifyProducer");
    SampleLayer* rendered = AddLayer("query", MapLayerNeighbourCellQuery);
    SampleLayer* kept = AddLayer("lonely", MapLayerLonelyCellVerify);
    SampleLayer* unfed = AddLayer("unfed", MapLayerSameCodeQuery);
    // Attaching links a layer's observer to its producer, whose name decides about the refresh.
    // "unfed" has no producer and must be passed over as well.
    rendered->GetObserver()->Attach(&query);
    kept->GetObserver()->Attach(&lonely);
    for (SampleLayer* layer : {rendered, kept, unfed})
        layer->AddLegendEntries();

    Manager().RefreshVerifyLayerRenderer();
    EXPECT_EQ(rendered->initRenderCalls, 1);
    // The counters start at 0 and only count calls, so a sum of 0 means that neither layer was
    // rendered.
    EXPECT_EQ(kept->initRenderCalls + unfed->initRenderCalls, 0);
    std::vector<LegendEntry> colours;
    rendered->GetColorLegend(colours);
    // Rendering again drops the old legend entries first. The layer that was skipped still has its
    // two, and the vector can be reused because it is empty here.
    EXPECT_TRUE(colours.empty());
    kept->GetColorLegend(colours);
    EXPECT_EQ(colours.size(), 2U);
}

TEST_F(MapMgrLookupTest, TheCtrlKeyReachesEveryAutomaticCoverageLayer)
{
    auto* first = AddLayer<SampleLayerOf<CAutoWeakCoverLayer>>("weak", MapLayerAutoWeakCover);
    // A second layer of the same type shows that the call does not stop at the first match.
    auto* second = AddLayer<SampleLayerOf<CAutoWeakCoverLayer>>("weak2", MapLayerAutoWeakCover);
    Manager().SetAutoCoverCtrlKey(1);
    EXPECT_EQ(first->GetCtrlKey(), 1);
    EXPECT_EQ(second->GetCtrlKey(), 1);
    Manager().SetAutoCoverCtrlKey(0);
    EXPECT_EQ(first->GetCtrlKey(), 0);
}

}  // namespace
