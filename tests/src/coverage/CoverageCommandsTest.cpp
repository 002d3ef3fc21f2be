// The coverage commands of the map window driven through the frame's routing with their enable
// rules, their refusals, and the lines of a selected coverage point to exactly its cells.
#include "support/CoverageTestSupport.h"

#include "afx/core/CCmdUI.h"
#include "basekit/naming/LayerName.h"
#include "basekit/progress/CProgressWnd.h"
#include "coverage/CSingleCellCoverageLayer.h"
#include "frame/CMapFrame.h"
#include "listenkit/IObserver.h"
#include "mapctl/CMoToolManager.h"
#include "tools/CMoToolCellCover.h"
#include "tools/CMoToolSelect.h"
#include "view/MapCommandIds.h"

#include <QApplication>
#include <QTimer>

#include <cmath>
#include <map>

namespace {

class CoverageCommandsTest : public CoverageTest {
protected:
    CMapFrame* Frame() { return dynamic_cast<CMapFrame*>(view->GetParentFrame()); }
    // The command's state after its update rule: enabled and checked (-1 when left alone).
    std::pair<int, int> StateOf(UINT id)
    {
        struct State : CCmdUI {
            int enabled = -1;
            int checked = -1;
            void Enable(BOOL on) override
            {
                CCmdUI::Enable(on);
                enabled = on ? 1 : 0;
            }
            void SetCheck(int check) override { checked = check; }
        } state;
        state.m_nID = id;
        state.DoUpdate(Frame(), TRUE);
        return {state.enabled, state.checked};
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    // The stream's parameter as the host shows it.
    void ShowParameter(const char* stream, const char* parameter)
    {
        const CString name = ConstructLayerName("地图窗口", stream, parameter, MapLayerIE);
        IObserver* observer = view->GetObserver(name, MapLayerIE);
        ASSERT_NE(observer, nullptr);
        ISubject* subject = services.GetDataStream(stream)->GetSubject(IDataStream::kStreamViewSubject);
        subject->Attach(observer);
        observer->Update(subject);
    }
    CString LayerOf(const char* stream, MapLayerTypeEnum type)
    {
        return ConstructLayerName("地图窗口", stream, "", type);
    }
    CMoToolCellCover* CellCoverTool()
    {
        return static_cast<CMoToolCellCover*>(view->GetMapPtr()->GetToolManager()->GetTool("ToolCellCover"));
    }

    // A sample at (121.40, 31.20) served by cell 111 (1 km away), hearing 112, 113 and 114.
    const std::string kFarRow = Row(1, 121.40, 31.20, "111", "10080", "1", "-70",
                                    {{"10080", "2", "-65"}, {"10080", "3", "-65"}, {"10080", "4", "-80"}});
};

TEST_F(CoverageCommandsTest, TheBarsFollowTheirRulesAndTheirCommandsRunTheAnalyses)
{
    const std::vector<UINT> analyses = {kCmdMapToolsFirstCellCover, kCmdMapToolsSecondCellCover,
                                        kCmdMapToolsValidCellCount, kCmdMapToolsBreakAngle,
                                        kCmdMapToolsExceedCoverage, kCmdMapToolsNoMainServCell};
    // No stream yet: every coverage command is unavailable.
    for (const UINT id : analyses)
        EXPECT_EQ(StateOf(id), std::make_pair(0, 0)) << id;
    EXPECT_EQ(StateOf(kCmdMapToolsCellCover), std::make_pair(0, 0));
    EXPECT_EQ(StateOf(kCmdMapToolsScannerCellCoverage), std::make_pair(0, 0));

    // The host activates a stream that an IE layer shows: the enable rules read its active stream.
    OpenLog("UE", "TD-SCDMA", TdHeader() + kFarRow);
    OpenLog("UE_W", "WCDMA", TdHeader() + kFarRow);
    ShowParameter("UE", "PCCPCH_RSCP");
    ASSERT_EQ(services.ActivateStream("UE", 1, 0), 1);
    EXPECT_EQ(g_strActiveStreamName, CString("UE"));
    for (const UINT id : analyses)
        EXPECT_EQ(StateOf(id), std::make_pair(1, 0)) << id;
    EXPECT_EQ(StateOf(kCmdMapToolsCellCover), std::make_pair(1, 0));
    EXPECT_EQ(StateOf(kCmdMapToolsScannerExceedCoverage), std::make_pair(1, 0));

    // A stream-wide analysis shows its layer alone and leaves the check marks as they were.
    Command(kCmdMapToolsFirstCellCover);
    const CString strongest = LayerOf("UE", MapLayerStrongestCellCoverage);
    ASSERT_TRUE(view->GetMapMgr().IsCoverageLayer(strongest));
    EXPECT_TRUE(view->GetMapMgr().GetMapLayer(strongest).GetVisible());
    EXPECT_FALSE(
        view->GetMapMgr().GetMapLayer(ConstructLayerName("地图窗口", "UE", "PCCPCH_RSCP", MapLayerIE)).GetVisible());
    EXPECT_EQ(Frame()->GetCurToolID(), static_cast<int>(kCmdMapToolsArrow));
    EXPECT_EQ(StateOf(kCmdMapToolsFirstCellCover), std::make_pair(1, 0));
    // Run again, it loads the same layer again.
    const std::size_t layers = view->GetMapMgr().GetMapLayerNames().size();
    Command(kCmdMapToolsFirstCellCover);
    EXPECT_EQ(view->GetMapMgr().GetMapLayerNames().size(), layers);

    // The cell-cover commands choose one tool in their modes; the tool records itself once chosen.
    Command(kCmdMapToolsCellCover);
    CMoToolCellCover* tool = CellCoverTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(view->GetMapPtr()->GetToolManager()->GetCurToolName(), CString("ToolCellCover"));
    EXPECT_EQ(tool->GetMode(), CMoToolCellCover::kSingleCell);
    EXPECT_EQ(StateOf(kCmdMapToolsCellCover), std::make_pair(1, 1));
    Command(kCmdMapToolsScannerCellCoverage);
    EXPECT_EQ(CellCoverTool(), tool);
    EXPECT_EQ(tool->GetMode(), CMoToolCellCover::kScannerCell);
    EXPECT_EQ(StateOf(kCmdMapToolsScannerCellCoverage), std::make_pair(1, 1));
    EXPECT_EQ(StateOf(kCmdMapToolsCellCover), std::make_pair(1, 0));
    Command(kCmdMapToolsScannerExceedCoverage);
    EXPECT_EQ(tool->GetMode(), CMoToolCellCover::kScannerOverCover);
    // The mode survives another tool.
    Command(kCmdMapToolsZoomIn);
    EXPECT_EQ(tool->GetMode(), CMoToolCellCover::kScannerOverCover);

    // Which stream is current decides what is offered. A network whose records the analyses
    // cannot read (WCDMA, CDMA) is offered none; a network without its cell layer is offered all
    // but the over-angle and over-distance analyses, which look cells up by position.
    OpenLog("UE_C", "CDMA", TdHeader() + kFarRow);
    OpenLog("UE_G", "GSM", TdHeader() + kFarRow);
    ASSERT_TRUE(view->GetMapMgr().RemoveLayer("地图窗口-Network-Cell_GSM", FALSE));
    const std::vector<UINT> byPosition = {kCmdMapToolsBreakAngle, kCmdMapToolsExceedCoverage};
    const std::vector<UINT> others = {kCmdMapToolsCellCover,
                                      kCmdMapToolsFirstCellCover,
                                      kCmdMapToolsSecondCellCover,
                                      kCmdMapToolsValidCellCount,
                                      kCmdMapToolsNoMainServCell,
                                      kCmdMapToolsScannerCellCoverage,
                                      kCmdMapToolsScannerExceedCoverage};
    const struct {
        const char* stream;
        int byPosition, others;  // enabled
    } streams[] = {{"UE_W", 0, 0}, {"UE_C", 0, 0}, {"UE_G", 0, 1}, {"UE", 1, 1}};
    for (const auto& current : streams) {
        view->GetMapMgr().SetStreamName(current.stream);
        for (const UINT id : byPosition)
            EXPECT_EQ(StateOf(id).first, current.byPosition) << current.stream << " " << id;
        for (const UINT id : others)
            EXPECT_EQ(StateOf(id).first, current.others) << current.stream << " " << id;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CoverageCommandsTest, AnalysesThatCannotRunAreRefusedWithTheirReason)
{
    OpenLog("UE", "TD-SCDMA", TdHeader() + kFarRow);
    OpenLog("SCAN", "TD-SCDMA", TdHeader() + kFarRow, 11);
    OpenLog("UE_W", "WCDMA", TdHeader() + kFarRow);
    struct Case {
        const char* what;
        std::function<CCoverageLayer*()> run;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a handset's analysis on a scanner stream", [&] { return Run(MapLayerStrongestCellCoverage, "SCAN"); },
         "覆盖工具仅可应用于UE数据流"},
        {"a scanner's analysis on a handset stream",
         [&] { return RunForCell(MapLayerScannerCellCover, "UE", 101, -255); }, "覆盖工具仅可应用扫频数据流"},
        {"a GSM cell on a TD-SCDMA stream", [&] { return RunForCell(MapLayerSingleCellCoverage, "UE", 501, 5000); },
         "当前分析数据流协议类型与小区协议类型不一致"},
        {"a cell on no cell layer", [&] { return RunForCell(MapLayerSingleCellCoverage, "UE", 999, -255); },
         "当前分析数据流协议类型与小区协议类型不一致"},
        {"a network without coverage fields", [&] { return Run(MapLayerValidCellCoverage, "UE_W"); },
         "数据流\"UE_W\"的网络类型（WCDMA）不支持覆盖分析，覆盖分析仅适用于TD-SCDMA、GSM和LTE数据流"},
        {"an angle out of range",
         [&] {
             Thresholds()->dOverAngle = 200.0;
             return Run(MapLayerOverAngleCoverage, "UE");
         },
         "系统配置中TD-SCDMA网络的覆盖门限超出范围：超角度门限(度)为200，应在0到180之间。请修改覆盖门限后再分析。"},
        {"a level out of range",
         [&] {
             Thresholds()->nLevelThreshold = 30;
             return Run(MapLayerStrongestCellCoverage, "UE");
         },
         "系统配置中TD-SCDMA网络的覆盖门限超出范围：有效电平门限为30，应在-150到0之间。请修改覆盖门限后再分析。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const std::size_t layers = view->GetMapMgr().GetMapLayerNames().size();
        EXPECT_EQ(c.run(), nullptr);
        EXPECT_EQ(view->GetMapMgr().GetMapLayerNames().size(), layers);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.front(), CString(c.message));
        Thresholds() = NetCoverThresholds{};
    }
    // Without a current stream, or one the host does not know, nothing runs and nothing is said.
    boxes.clear();
    EXPECT_EQ(Run(MapLayerStrongestCellCoverage, ""), nullptr);
    EXPECT_EQ(Run(MapLayerStrongestCellCoverage, "gone"), nullptr);
    EXPECT_TRUE(boxes.empty());
    // A second run while the first still loads (the progress window of a load that lasts lets the
    // messages through) is refused; the first load goes on to its end.
    boxes.clear();
    bool refusedDuringLoad = false;
    QTimer::singleShot(0, [&] { refusedDuringLoad = Run(MapLayerStrongestCellCoverage, "UE") == nullptr; });
    const auto delay = basekit::testing::SetProgressShownAfter(std::chrono::milliseconds(0));
    CCoverageLayer* loaded = Run(MapLayerStrongestCellCoverage, "UE");
    basekit::testing::SetProgressShownAfter(delay);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(refusedDuringLoad);
    EXPECT_EQ(loaded->GetMapLayer().GetRecords().GetCount(), 1);
    EXPECT_EQ(boxes, std::vector<CString>{"图层\"" + LayerOf("UE", MapLayerStrongestCellCoverage) +
                                          "\"正在生成，请等待完成后再分析"});
}

TEST_F(CoverageCommandsTest, ASelectedPointsLinesGoToExactlyItsCells)
{
    Thresholds()->nLevelThreshold = -90;
    Thresholds()->nOverAngleLevel = -95;
    Thresholds()->dOverAngle = 60.0;
    Thresholds()->nSingleCellLevel = -95;
    const std::string rows = kFarRow +
                             // Cell 101 faces north; this sample lies south of it.
                             Row(2, 121.47, 31.22, "101", "10055", "12", "-80", {{"10080", "2", "-88"}}) +
                             // No identity, channel or code: no serving cell, not the one before.
                             Row(3, 121.50, 31.20, "", "", "", "-60", {});
    OpenLog("UE", "TD-SCDMA", TdHeader() + rows);
    // Each line as the site it ends at (a sector is drawn a little off its site) and its label.
    const std::map<std::string, std::pair<double, double>> sites = {{"101", {121.47, 31.23}},
                                                                    {"111", {121.40, 31.209}},
                                                                    {"112", {121.40, 31.245}},
                                                                    {"113", {121.40, 31.236}},
                                                                    {"114", {121.40, 31.254}}};
    const auto ends = [&](const std::vector<CellLineRecord>& lines) {
        std::vector<std::string> texts;
        for (const CellLineRecord& line : lines) {
            std::string nearest;
            double best = 1e9;
            for (const auto& [ci, site] : sites) {
                const double d = std::hypot(line.dToX - site.first, line.dToY - site.second);
                if (d < best) {
                    best = d;
                    nearest = ci;
                }
            }
            texts.push_back(nearest + " " + line.strLabel.GetString());
        }
        return texts;
    };
    struct Case {
        const char* what;
        MapLayerTypeEnum type;
        int messageId;
        std::vector<std::string> serving, neighbours;
    };
    const std::vector<Case> cases = {
        {"strongest: the two neighbours that tie", MapLayerStrongestCellCoverage, 1, {}, {"112 -65", "113 -65"}},
        {"strongest: the serving cell alone", MapLayerStrongestCellCoverage, 2, {"101 -80"}, {}},
        {"strongest: no serving cell to find", MapLayerStrongestCellCoverage, 3, {}, {}},
        {"second strongest: the serving cell", MapLayerSecondCellCoverage, 1, {"111 -70"}, {}},
        {"over-angle: the serving line says the angle", MapLayerOverAngleCoverage, 2, {"101 -80: 180.0(度)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCoverageLayer* layer = Run(c.type, "UE");
        ASSERT_NE(layer, nullptr);
        std::vector<CellLineRecord> serving;
        std::vector<CellLineRecord> neighbours;
        layer->GetServingLines(c.messageId, serving);
        layer->GetNeighbourLines(c.messageId, neighbours);
        EXPECT_EQ(ends(serving), c.serving);
        EXPECT_EQ(ends(neighbours), c.neighbours);
    }
    // The single-cell layer of 112: the line to the neighbour that heard it, labelled with its level.
    auto* single = dynamic_cast<CSingleCellCoverageLayer*>(RunForCell(MapLayerSingleCellCoverage, "UE", 112, -255));
    ASSERT_NE(single, nullptr);
    std::vector<CellLineRecord> lines;
    single->GetServingLines(2, lines);
    EXPECT_TRUE(lines.empty());
    single->GetNeighbourLines(2, lines);
    EXPECT_EQ(ends(lines), std::vector<std::string>{"112 -88"});
    // Selected with the select tool, the point's line is drawn with the overlays.
    view->GetMapPtr()->GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE);
    ASSERT_TRUE(view->GetMapMgr().SetSelectedRecords(
        single->GetLayerName(), single->GetMapLayer().SearchExpression("MessageID = 2").GetDispatch()));
    view->RefreshTrackingLayer();
    QApplication::processEvents();
    EXPECT_EQ(ends(single->GetNeighbourLineList()), std::vector<std::string>{"112 -88"});
    EXPECT_TRUE(single->GetServingLineList().empty());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
