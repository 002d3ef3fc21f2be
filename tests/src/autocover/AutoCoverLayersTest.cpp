// The automatic coverage-problem layers over a hand-made analysis of a TD-SCDMA stream: their
// points and segments, how they follow the host's chosen segment and sample, the command's
// refusal of a category without segments, the verify tool with its window and the Ctrl key the
// view's tick hands it, and a layer reopened with its saved window.
#include "support/CoverageTestSupport.h"
#include "support/ReopenedLayers.h"
#include "support/WrittenLayerFiles.h"

#include "autocover/CAutoCoverLayer.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/naming/LayerName.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "feedsource/stream/StreamRoad.h"
#include "frame/CMapFrame.h"
#include "listenkit/IObserver.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolManager.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "tools/CMoToolAutoCoverVerify.h"
#include "view/MapCommandIds.h"

#include <array>
#include <fstream>
#include <iterator>

namespace {

class AutoCoverLayersTest : public CoverageTest {
protected:
    // An indoor cell beside the route.
    static constexpr const char* kIndoorCell =
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth,"
        "Indoor\n"
        "I1,C301,301,4000,10120,9,1,1,121.475,31.235,0,360,1\n";

    void SetUp() override
    {
        CoverageTest::SetUp();
        Import(kIndoorCell, CellSchema::kCellTable, 1);
        ASSERT_NE(CoverageTest::Show("地图窗口-Network-Cell", 1), nullptr);
        for (const char* name : {"地图窗口-Network-Cell_GSM", "地图窗口-Network-Cell_LTE"})
            g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(0);
        // Messages 1 to 6 along the route; 4 repeats 3's position; 5 has no level.
        OpenLog("UE", "TD-SCDMA",
                "MessageID,Longitude,Latitude,CI,PCCPCH_RSCP,PCCPCH_CIR,Sintrasearch,Qrxlevmin\n"
                "1,121.471,31.231,102,-97,-5,4,-255\n"
                "2,121.472,31.231,102,-98,-4,4,-103\n"
                "3,121.473,31.231,301,-99,,6,-103\n"
                "4,121.473,31.231,301,-99,,6,-103\n"
                "5,121.474,31.231,301,,,6,-103\n"
                "6,121.475,31.231,301,-96,-6,6,-103\n"
                "7,121.476,31.231,101,-60,10,4,-103\n");
        view->GetMapMgr().SetStreamName("UE");
        boxes.clear();
    }
    void TearDown() override
    {
        moLib::SetTrackHook(nullptr);
        CoverageTest::TearDown();
    }

    // The analysis: in every category segment 1 holds messages 1 to 2, segment 2 messages 3 to 6
    // (or segment k + 1 the messages of segments[k]).
    std::unique_ptr<CAutomaticCoverageAnalysisData> Analysis(const std::vector<std::vector<int>>& segments = {
                                                                 {1, 2}, {3, 4, 5, 6}})
    {
        std::array<CCoverageProblemProbeData, CAutomaticCoverageAnalysisData::kCategories> problems = {
            CCoverageProblemProbeData(0), CCoverageProblemProbeData(1), CCoverageProblemProbeData(2),
            CCoverageProblemProbeData(3), CCoverageProblemProbeData(4), CCoverageProblemProbeData(5),
            CCoverageProblemProbeData(6)};
        for (CCoverageProblemProbeData& category : problems) {
            for (const std::vector<int>& segment : segments) {
                category.BeginSegment();
                for (const int id : segment)
                    category.AddMessage(id);
            }
        }
        return std::make_unique<CAutomaticCoverageAnalysisData>(*services.GetDataStream("UE"), std::move(problems));
    }
    CAutoCoverLayer* ShowProblems(MapLayerTypeEnum type, CAutomaticCoverageAnalysisData& analysis, double offsetX = 0)
    {
        const CString name = ConstructLayerName("地图窗口", "UE", "", type);
        IObserver* observer = view->GetObserver(name, type);
        if (!observer)
            return nullptr;
        g_project->GetMapLayerSettingByName(name)->SetOffsetX(offsetX);
        StreamView()->Attach(observer);
        analysis.Attach(observer);
        observer->Update(&analysis);
        return dynamic_cast<CAutoCoverLayer*>(view->GetMapMgr().GetAutoCoverLayer(name));
    }
    ISubject* StreamView() { return services.GetDataStream("UE")->GetSubject(IDataStream::kStreamViewSubject); }
    void Click(double x, double y)
    {
        moLib::SetTrackHook([](moLib::TrackKind) { return moLib::CMoShape(); });
        float px = 0;
        float py = 0;
        view->GetMapPtr()->FromMapPoint(moLib::CMoPoint::Make(x, y), &px, &py);
        view->GetMapPtr()->FireMouseDown(moLib::MouseButton::Left, 0, static_cast<long>(px), static_cast<long>(py));
        view->GetMapPtr()->FireMouseUp(moLib::MouseButton::Left, 0, static_cast<long>(px), static_cast<long>(py));
    }
};

TEST_F(AutoCoverLayersTest, EachCategoryShowsItsProblemPointsAndSegments)
{
    const std::unique_ptr<CAutomaticCoverageAnalysisData> analysis = Analysis();
    struct Case {
        MapLayerTypeEnum type;
        const char* column;  // the category's own column
        std::vector<std::string> values;
    };
    // Message 4 stands where 3 did, 5 has no level, 7 lies on no segment.
    for (const Case& c : std::vector<Case>{{MapLayerAutoWeakCover, "Segment", {"1", "1", "2", "2"}},
                                           {MapLayerAutoStrongInterference, "PCCPCH_CIR", {"-5", "-4", "-255", "-6"}},
                                           {MapLayerAutoIndoorLeakage, "Indoor", {"0", "0", "1", "1"}}}) {
        SCOPED_TRACE(c.column);
        CAutoCoverLayer* layer = ShowProblems(c.type, *analysis);
        ASSERT_NE(layer, nullptr);
        const moLib::CMoMapLayer map = layer->GetMapLayer();
        EXPECT_EQ(FieldTexts(map, "MessageID"), (std::vector<std::string>{"1", "2", "3", "6"}));
        EXPECT_EQ(FieldTexts(map, "CI"), (std::vector<std::string>{"102", "102", "301", "301"}));
        EXPECT_EQ(FieldTexts(map, c.column), c.values);
        ASSERT_EQ(layer->GetSegmentPoints().size(), 2u);
        EXPECT_EQ(layer->GetSegmentPoints().at(1).GetCount(), 2);
        EXPECT_EQ(layer->GetSegmentPoints().at(2).GetCount(), 2);
    }
    EXPECT_EQ(CAutoCoverLayer::GetCategoryName(4), "下行无主覆盖");
    EXPECT_EQ(CAutoCoverLayer::GetCategoryName(7), "");
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

TEST_F(AutoCoverLayersTest, TheLayerFollowsTheHostsSegmentAndSampleAndKeepsItsCellLines)
{
    const std::unique_ptr<CAutomaticCoverageAnalysisData> analysis = Analysis();
    // Moved 100 m east: the host's sample is still found.
    CAutoCoverLayer* layer = ShowProblems(MapLayerAutoWeakCover, *analysis, 100.0);
    ASSERT_NE(layer, nullptr);
    analysis->SelectSegment(0, 2, nullptr);
    EXPECT_EQ(layer->GetCurrentSegment(), 2);
    analysis->SelectSegment(3, 1, nullptr);
    EXPECT_EQ(layer->GetCurrentSegment(), 0);

    StreamView()->SelectRecord(6, nullptr);
    const auto [x, y] = layer->GetHighlight();
    EXPECT_NEAR(x, 121.475 + MeterToLon(100.0), 1e-9);
    EXPECT_NEAR(y, 31.231, 1e-9);
    StreamView()->SelectRecord(7, nullptr);
    EXPECT_EQ(layer->GetHighlight().first, -255.0);

    // The stream view's own update brings no data; every layer's line caches emptied, the
    // points' cell lines stay.
    layer->GetObserver()->Update(StreamView());
    EXPECT_EQ(layer->GetMapLayer().GetRecords().GetCount(), 4);
    view->GetMapMgr().RemoveAllLineCell();
    std::vector<CellLineRecord> lines;
    layer->GetServingLines(3, lines);
    ASSERT_EQ(lines.size(), 1u);
    const moLib::CMoPoint cell = view->GetMapMgr().FindCellShape(-255, 301);
    EXPECT_EQ(lines.front().dToX, cell.GetX());
}

TEST_F(AutoCoverLayersTest, ACategoryWithoutSegmentsIsRefusedAndTheBarFollowsItsRules)
{
    CMapFrame* frame = dynamic_cast<CMapFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    g_strActiveStreamName = "UE";
    // Without the network's cells the host finds no over-coverage.
    frame->SendMessage(WM_COMMAND, kCmdMapToolAutoCoverFirst + 1, 0);
    EXPECT_EQ(boxes, (std::vector<CString>{"问题路段数目为0!"}));
    EXPECT_FALSE(view->GetMapMgr().HasAutoCoverLayer());
}

TEST_F(AutoCoverLayersTest, TheVerifyToolPicksProblemPointsAndShowsACellsReselectionParameters)
{
    const std::unique_ptr<CAutomaticCoverageAnalysisData> analysis = Analysis();
    CAutoCoverLayer* layer = ShowProblems(MapLayerAutoIndoorLeakage, *analysis);
    ASSERT_NE(layer, nullptr);
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.465, 31.225, 121.485, 31.24));
    view->UseAutoCoverVerifyTool();
    auto* tool = static_cast<CMoToolAutoCoverVerify*>(
        view->GetMapPtr()->GetToolManager()->GetTool(CMoToolAutoCoverVerify::ToolName()));
    ASSERT_NE(tool, nullptr);

    // A problem point: highlighted, and the host's current record.
    Click(121.472, 31.231);
    EXPECT_NEAR(layer->GetHighlight().first, 121.472, 1e-9);
    EXPECT_EQ(StreamView()->GetCurMessageID(), 2);

    // The indoor cell: its parameters at the first problem point it served (message 3).
    Click(121.4751, 31.2352);
    CAutoCoverInfoDlg* window = tool->GetInfoDlg();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMode(), 1);
    CString title;
    window->GetWindowText(title);
    EXPECT_EQ(title, "主服务小区配置信息");
    CListCtrl& list = window->GetList();
    ASSERT_EQ(list.GetItemCount(), 14);
    const auto valueOf = [&](const char* row) {
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemText(i, 0) == row)
                return list.GetItemText(i, 1);
        return CString("?");
    };
    EXPECT_EQ(valueOf("小区选择与重选-同频小区测量门限(dB)"), "6");
    EXPECT_EQ(valueOf("小区选择与重选-UE最小接收功率(N/A)"), "-103");
    EXPECT_EQ(valueOf("小区个性偏移"), "");

    // Cell 102 served message 1, whose minimum level was not recorded.
    const moLib::CMoPoint east = view->GetMapMgr().FindCellShape(-255, 102);
    Click(east.GetX(), east.GetY());
    EXPECT_EQ(valueOf("小区选择与重选-UE最小接收功率(N/A)"), "N/A");
    EXPECT_EQ(valueOf("小区选择与重选-同频小区测量门限(dB)"), "4");

    // Another tool: the window hides and the highlight goes.
    view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsArrow, 0);
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(layer->GetHighlight().first, -255.0);
}

// The view's tick hands the Ctrl key to the problem layers when it changes while the verify tool
// is current; under another tool the key is not passed on, and the state last passed is kept.
TEST_F(AutoCoverLayersTest, TheViewsTickHandsTheCtrlKeyToTheLayersUnderTheVerifyToolOnly)
{
    const std::unique_ptr<CAutomaticCoverageAnalysisData> analysis = Analysis();
    CAutoCoverLayer* layer = ShowProblems(MapLayerAutoWeakCover, *analysis);
    ASSERT_NE(layer, nullptr);
    const auto tickWithCtrl = [&](bool down) {
        afx::testing::SetKeyState(VK_CONTROL, down);
        view->SendMessage(WM_TIMER, 1);
        return layer->GetCtrlKey();
    };
    EXPECT_EQ(tickWithCtrl(true), 0) << "the select tool is current";
    view->UseAutoCoverVerifyTool();
    EXPECT_EQ(tickWithCtrl(true), 1);
    EXPECT_EQ(tickWithCtrl(false), 0);
    EXPECT_EQ(tickWithCtrl(true), 1);
    view->GetParentFrame()->SendMessage(WM_COMMAND, kCmdMapToolsArrow, 0);
    EXPECT_EQ(tickWithCtrl(false), 1) << "another tool: the key is not passed on";
    view->UseAutoCoverVerifyTool();
    EXPECT_EQ(tickWithCtrl(false), 0);
    afx::testing::ClearKeyStates();
}

// The seven problem layers give the same points, segments and cell lines and write the same files
// by the stream's columns as by the message cursor, on a long drive and on damaged streams.
TEST_F(AutoCoverLayersTest, EveryProblemLayerWritesTheSameFilesOnBothRoads)
{
    constexpr const char* kHeader = "MessageID,Longitude,Latitude,CI,PCCPCH_RSCP,PCCPCH_CIR\n";
    std::string drive = kHeader;
    for (int id = 1; id <= 2000; ++id) {
        const int ci = id % 7 == 0 ? 301 : 101 + id % 3;
        const std::string level = id % 13 == 0 ? "" : std::to_string(-90 - id % 17);
        drive += std::to_string(id) + "," + std::to_string(121.47 + 1e-5 * (id * 3 / 4)) + ",31.231," +
                 std::to_string(ci) + "," + level + "," + std::to_string(-5 + id % 9) + "\n";
    }
    // Segments of 30 messages every 100.
    std::vector<std::vector<int>> longSegments;
    for (int start = 5; start < 2000; start += 100) {
        longSegments.emplace_back();
        for (int id = start; id < start + 30; ++id)
            longSegments.back().push_back(id);
    }
    struct Case {
        const char* what;
        std::string log;
        std::vector<std::vector<int>> segments;
        bool points;
    };
    const std::vector<Case> cases = {
        {"a long drive", drive, longSegments, true},
        {"missing columns", "MessageID,Longitude,Latitude,CI\n1,121.471,31.231,102\n2,121.472,31.231,102\n",
         {{1, 2}}, false},
        {"text in numbers",
         std::string(kHeader) + "1,121.471,31.231,102,-97,-5\n2,121.472,31.231,x102,-98,low\n"
                                "3,east,31.231,301,-99,-4\n4,121.474,31.231,301,weak,-3\n5,121.475,31.231,301,-96,-6\n",
         {{1, 2, 3}, {4, 5}}, true},
        {"an empty stream", kHeader, {{1}}, false},
    };
    const std::vector<MapLayerTypeEnum> types = {MapLayerAutoWeakCover,       MapLayerAutoOverCover,
                                                 MapLayerAutoStrongInterference, MapLayerAutoPinpointCover,
                                                 MapLayerAutoNoDominantCover, MapLayerAutoMissingNeighbor,
                                                 MapLayerAutoIndoorLeakage};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Per road and layer: the files, then the segments' point counts and the cell lines.
        std::vector<std::vector<std::string>> shown;
        for (const StreamRoad road : {StreamRoad::Columns, StreamRoad::Serial}) {
            services.SetStreamRoad(road);
            const std::string path = projectDir.path().toStdString() + "/UE.csv";
            std::ofstream(path) << "#StreamName=UE\n#Network=TD-SCDMA\n" << test.log;
            std::vector<LogIssue> issues;
            ASSERT_NE(services.OpenLog(path, issues), nullptr);
            const std::unique_ptr<CAutomaticCoverageAnalysisData> analysis = Analysis(test.segments);
            for (const MapLayerTypeEnum type : types) {
                CAutoCoverLayer* layer = ShowProblems(type, *analysis);
                ASSERT_NE(layer, nullptr);
                std::vector<std::string> seen = WrittenLayerFiles(view->GetMapMgr(), layer->GetLayerName());
                std::string segments;
                for (const auto& [segment, points] : layer->GetSegmentPoints())
                    segments += std::to_string(segment) + ":" + std::to_string(points.GetCount()) + " ";
                std::string lines;
                for (std::size_t i = 0; i < layer->GetFeatureIndex().GetCount(); ++i) {
                    std::vector<CellLineRecord> found;
                    layer->BuildServingLines(layer->GetFeatureIndex().At(i).id, found);
                    for (const CellLineRecord& line : found)
                        lines += std::to_string(line.dFromX) + "," + std::to_string(line.dToX) + " ";
                }
                EXPECT_EQ(!layer->GetFeatureIndex().IsEmpty(), test.points) << type;
                seen.push_back(segments);
                seen.push_back(lines);
                shown.push_back(std::move(seen));
                view->GetMapMgr().RemoveLayerWithLegend(layer->GetLayerName());
            }
        }
        for (std::size_t layer = 0; layer < types.size(); ++layer)
            EXPECT_EQ(shown[layer], shown[layer + types.size()]) << types[layer];
    }
}

// Saved with its window and reopened without its log, a problem layer draws the segments its
// points' numbers make and each point's line to its cell from the CI it keeps (the cells reopen
// after it), where the layer's offset placed them, and stays a TD-SCDMA layer.
TEST_F(AutoCoverLayersTest, AReopenedLayerDrawsTheSegmentsAndCellLinesItsFileKeeps)
{
    const std::unique_ptr<CAutomaticCoverageAnalysisData> analysis = Analysis();
    const CString name = ConstructLayerName("地图窗口", "UE", "", MapLayerAutoWeakCover);
    const auto drawn = [&] {
        std::vector<std::string> seen;
        auto* layer = dynamic_cast<CAutoCoverLayer*>(view->GetMapMgr().GetAutoCoverLayer(name));
        if (!layer)
            return seen;
        for (const auto& [segment, points] : layer->GetSegmentPoints()) {
            for (long i = 0; i < points.GetCount(); ++i)
                seen.push_back(std::to_string(segment) + ": " + std::to_string(points.Item(i).GetX()) + "," +
                               std::to_string(points.Item(i).GetY()));
        }
        for (std::size_t i = 0; i < layer->GetFeatureIndex().GetCount(); ++i) {
            std::vector<CellLineRecord> lines;
            layer->GetServingLines(layer->GetFeatureIndex().At(i).id, lines);
            for (const CellLineRecord& line : lines)
                seen.push_back("line " + std::to_string(line.dFromX) + " to " + std::to_string(line.dToX));
        }
        seen.push_back(layer->IsTDProblemLayer() == 1 ? "TD-SCDMA" : "other");
        return seen;
    };
    ASSERT_NE(ShowProblems(MapLayerAutoWeakCover, *analysis, 100.0), nullptr);
    const std::vector<std::string> made = drawn();
    ASSERT_EQ(made.size(), 9u) << "four points on two segments, their four lines, the network";

    ReopenWithoutLogs(*view);
    EXPECT_EQ(drawn(), made);
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

}  // namespace
