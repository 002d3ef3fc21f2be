// The scanner layers over hand-made scanner streams: the level a sample scanned a cell at, the
// pilot pollution points with their lines (also reopened without the log), and the scanner
// coverage rules.
#include "support/ReopenedLayers.h"
#include "support/ScannerTestSupport.h"

#include "feedsource/analysis/CScanAnalysisSubject.h"
#include "scanner/CNeighborOptimizeLayer.h"
#include "scanner/CPilotPollutionLayer.h"
#include "scanner/CScannerBestCellLineLayer.h"
#include "feedsource/stream/StreamRoad.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <map>

namespace {

class ScannerLayersTest : public ScannerTest {
protected:
    // The cell whose drawn point the line ends at; -255 when none of the fixture's does.
    int CellOf(const CellLineRecord& line)
    {
        for (const int ci : {101, 102, 103, 104, 105, 111, 112, 113, 114, 201, 202, 203}) {
            const moLib::CMoPoint point = view->GetMapMgr().FindCellShape(4000, ci);
            if (!point.IsEmpty() && point.GetX() == line.dToX && point.GetY() == line.dToY)
                return ci;
        }
        return -255;
    }
    // A drive of the scanner along the fixture's cells: positions that move on or repeat, pilots heard
    // strong and weak (within 6 dB of the strongest: polluted), some not measured.
    static std::string LongScannerDrive()
    {
        std::string rows;
        const std::vector<std::pair<const char*, const char*>> pilots = {
            {"10110", "8"}, {"10100", "7"}, {"10055", "12"}, {"10063", "20"}, {"10100", "7"}};
        for (int id = 1; id <= 3000; ++id) {
            std::vector<ScanEntry> entries;
            for (std::size_t k = 0; k < pilots.size(); ++k) {
                const int level = -60 - static_cast<int>((id * (k + 3)) % 31);
                entries.push_back({pilots[k].first, pilots[k].second, id % 37 == static_cast<int>(k) ? "-255" : std::to_string(level)});
            }
            rows += ScanRow(id, 121.40 + 1e-5 * (id * 2 / 3), 31.20 + 1e-5 * (id % 50), entries, 5);
        }
        return rows;
    }
    // Each line as "cell:label".
    std::vector<std::string> Ends(const std::vector<CellLineRecord>& lines)
    {
        std::vector<std::string> ends;
        for (const CellLineRecord& line : lines)
            ends.push_back(std::to_string(CellOf(line)) + ":" + line.strLabel.GetString());
        return ends;
    }
};

TEST_F(ScannerLayersTest, AScannedLevelGoesToTheCellItBelongsTo)
{
    struct Case {
        const char* what;
        std::vector<ScanEntry> entries;
        std::map<int, double> levels;  // by CI
    };
    const std::vector<Case> cases = {
        // 201 (2 km) and 202 (500 m) share a channel and code: the values go by descending
        // distance, the farther cell taking the larger.
        {"two values for two cells", {{"10100", "7", "-85"}, {"10100", "7", "-70"}}, {{201, -70}, {202, -85}}},
        {"one value for two cells", {{"10100", "7", "-80"}}, {{202, -80}, {201, -255}}},
        {"entries without a level or code are passed over",
         {{"10110", "8", "-255"}, {"10110", "-255", "-50"}, {"10110", "8", "-75"}},
         {{203, -75}}},
        {"two values for one cell: the larger", {{"10110", "8", "-75"}, {"10110", "8", "-65"}}, {{203, -65}}},
        {"a cell not scanned", {{"10100", "7", "-80"}}, {{203, -255}, {101, -255}}},
    };
    std::string rows;
    for (std::size_t i = 0; i < cases.size(); ++i)
        rows += ScanRow(static_cast<int>(i) + 1, 121.40, 31.20, cases[i].entries);
    OpenScanner("SCAN", rows);
    CPilotPollutionLayer layer(view);
    ISubject* samples = StreamView("SCAN");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        samples->BeginIteration();
        ASSERT_TRUE(samples->LocateRecord(static_cast<int>(i) + 1));
        for (const auto& [ci, level] : cases[i].levels)
            EXPECT_EQ(layer.GetScannedValue(ci, samples, "PCCPCH_RSCP_Scan"), level) << ci;
        samples->EndIteration();
    }
}

TEST_F(ScannerLayersTest, PollutedSamplesShowTheirPilotsAndLinesLabelledWithTheirLevels)
{
    // The main cell 203 at -70; polluters within 6 dB (the edge included) at -85 or above.
    const std::vector<ScanEntry> polluted = {
        {"10110", "8", "-70"}, {"10100", "7", "-72"}, {"10055", "12", "-76"}, {"10063", "20", "-75"}};
    OpenScanner(
        "SCAN",
        ScanRow(1, 121.40, 31.20, polluted, 5) +
            // Only two within 6 dB: clean.
            ScanRow(2, 121.41, 31.20,
                    {{"10110", "8", "-70"}, {"10100", "7", "-72"}, {"10055", "12", "-76.5"}, {"10063", "20", "-74"}},
                    5) +
            // Polluted again where the last point stands: no second point there.
            ScanRow(3, 121.40, 31.20, polluted, 5) +
            // An entry that was not heard does not count.
            ScanRow(4, 121.43, 31.20,
                    {{"10110", "8", "-60"},
                     {"10071", "30", "-255"},
                     {"10100", "7", "-61"},
                     {"10055", "12", "-62"},
                     {"10063", "20", "-66"}},
                    5) +
            ScanRow(5, 121.44, 31.20, {}, 5),
        5);
    ISubject* analysis = Produce("SCAN", pollution);
    auto* layer = ShowAnalysis<CPilotPollutionLayer>("SCAN", MapLayerPilotPollution, analysis);
    ASSERT_NE(layer, nullptr);
    const moLib::CMoMapLayer map = layer->GetMapLayer();
    EXPECT_EQ(FieldTexts(map, "MessageID"), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(FieldTexts(map, "PCCOUNT"), (std::vector<std::string>{"3", "3"}));
    EXPECT_EQ(FieldTexts(map, "CellParaID"), (std::vector<std::string>{"8", "8"}));
    EXPECT_EQ(FieldTexts(map, "UARFCN"), (std::vector<std::string>{"10110", "10110"}));
    EXPECT_EQ(FieldTexts(map, "NCPI_0"), (std::vector<std::string>{"7", "7"}));
    EXPECT_EQ(FieldTexts(map, "NUARFCN_2"), (std::vector<std::string>{"10055", "10063"}));
    EXPECT_EQ(FieldTexts(map, "NCPI_3"), (std::vector<std::string>{"-255", "-255"}));
    EXPECT_EQ(FieldTexts(map, "NCPI_4"), (std::vector<std::string>{"-255", "-255"}));

    // Every point's lines are built at once, each labelled with the level scanned for its cell.
    ASSERT_TRUE(layer->FillAllLineCaches());
    std::vector<CellLineRecord> main;
    std::vector<CellLineRecord> polluters;
    layer->GetServingLines(1, main);
    layer->GetNeighbourLines(1, polluters);
    EXPECT_EQ(Ends(main), (std::vector<std::string>{"203:-70"}));
    EXPECT_EQ(Ends(polluters), (std::vector<std::string>{"202:-72", "102:-75", "101:-76"}));
    EXPECT_NEAR(main.front().dLength, 1000.0, 15.0);

    // A reload keeps no point of the earlier one.
    analysis->ClearData();
    layer->GetObserver()->Update(analysis);
    EXPECT_EQ(layer->GetMapLayer().GetRecords().GetCount(), 0);
    EXPECT_TRUE(layer->GetFeatureIndex().IsEmpty());
    EXPECT_FALSE(layer->FillAllLineCaches());
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

TEST_F(ScannerLayersTest, ChosenCellsCoverWhereTheyAreScannedStrongEnough)
{
    struct_ScannerSetting setting;
    setting.nCoverThreshold = -90;
    setting.nOverCoverThreshold = -65;
    const struct_ScannerSetting saved = g_systemConfig.GetScannerSetting();
    g_systemConfig.SetScannerSetting(setting);
    OpenScanner("SCAN",
                // 203 exactly at the coverage threshold, then just below it, where 101 covers alone.
                ScanRow(1, 121.40, 31.20, {{"10110", "8", "-90"}}) +
                    ScanRow(2, 121.41, 31.20, {{"10110", "8", "-90.5"}, {"10055", "12", "-80"}}) +
                    // 101 strongest, 203 weaker, both covering; 203 serves (strongest) with -60.
                    ScanRow(3, 121.42, 31.20, {{"10055", "12", "-70"}, {"10110", "8", "-85"}}) +
                    ScanRow(4, 121.43, 31.20, {{"10110", "8", "-60"}}) +
                    // 203 at -60 served by 101 at -55.
                    ScanRow(5, 121.44, 31.20, {{"10055", "12", "-55"}, {"10110", "8", "-60"}}));
    OpenLog("UE", "TD-SCDMA", TdHeader() + Row(1, 121.40, 31.20, "101", "10055", "12", "-70", {}));
    const auto points = [](CCoverageLayer* layer) {
        std::vector<std::string> points;
        if (!layer)
            return points;
        const moLib::CMoMapLayer map = layer->GetMapLayer();
        const std::vector<std::string> ids = FieldTexts(map, "MessageID");
        const std::vector<std::string> levels = FieldTexts(map, "ScRSCP_1");
        const std::vector<std::string> codes = FieldTexts(map, "NCPI_0");
        const std::vector<std::string> channels = FieldTexts(map, "NUARFCN_0");
        for (std::size_t i = 0; i < ids.size(); ++i)
            points.push_back(ids[i] + ":" + levels[i] + "@" + channels[i] + "/" + codes[i]);
        return points;
    };
    EXPECT_EQ(points(RunForCell(MapLayerScannerCellCover, "SCAN", 203, 4000)),
              (std::vector<std::string>{"1:-90@10110/8", "3:-85@10110/8", "4:-60@10110/8", "5:-60@10110/8"}));
    // With Ctrl 101 joins: where both cover, the higher CI (203) makes the point, stronger or not.
    EXPECT_EQ(points(RunForCell(MapLayerScannerCellCover, "SCAN", 101, 4000, true)),
              (std::vector<std::string>{"1:-90@10110/8", "2:-80@10055/12", "3:-85@10110/8", "4:-60@10110/8",
                                        "5:-60@10110/8"}));
    // Without Ctrl 101 is chosen alone.
    EXPECT_EQ(points(RunForCell(MapLayerScannerCellCover, "SCAN", 101, 4000)),
              (std::vector<std::string>{"2:-80@10055/12", "3:-70@10055/12", "5:-55@10055/12"}));
    // Over-coverage: 203 strong where it does not serve.
    EXPECT_EQ(points(RunForCell(MapLayerScannerCellOverCover, "SCAN", 203, 4000)),
              (std::vector<std::string>{"5:-60@10110/8"}));
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
    // A handset's stream is refused.
    EXPECT_EQ(RunForCell(MapLayerScannerCellOverCover, "UE", 203, 4000), nullptr);
    EXPECT_EQ(boxes, (std::vector<CString>{"覆盖工具仅可应用扫频数据流"}));
    g_systemConfig.SetScannerSetting(saved);
}

TEST_F(ScannerLayersTest, AScannerSampleHasLinesToEveryScannedCellAndToTheStrongest)
{
    const CSystemConfig saved = g_systemConfig;
    g_systemConfig.SetLineSwitches(TRUE, TRUE, TRUE, TRUE, TRUE, 6);
    OpenScanner(
        "SCAN",
        // 203 and 101 tie strongest; 202 is heard weaker; a code of -255 names no cell.
        ScanRow(1, 121.40, 31.20,
                {{"10110", "8", "-75"}, {"10100", "7", "-80"}, {"10055", "12", "-75"}, {"10063", "-255", "-50"}}) +
            // 203's level was not measured: its line says so, and it is no best cell.
            ScanRow(2, 121.41, 31.20, {{"10110", "8", "-255"}, {"10100", "7", "-90"}}) +
            ScanRow(3, 121.42, 31.20, {{"10071", "99", "-60"}}));
    const CString name = ConstructLayerName("地图窗口", "SCAN", "PCCPCH_RSCP_Scan_1", MapLayerScannerBestCellLine);
    IObserver* observer = view->GetObserver(name, MapLayerScannerBestCellLine);
    ASSERT_NE(observer, nullptr);
    StreamView("SCAN")->Attach(observer);
    observer->Update(StreamView("SCAN"));
    auto* layer = dynamic_cast<CScannerBestCellLineLayer*>(view->GetMapMgr().FindLayer(name));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(FieldTexts(layer->GetMapLayer(), "ScRSCP_1"), (std::vector<std::string>{"-75", "-255", "-60"}));

    const auto scanned = [&](int messageId) {
        std::vector<CellLineRecord> found;
        layer->GetNeighbourLines(messageId, found);
        return Ends(found);
    };
    const auto best = [&](int messageId) {
        std::vector<CellLineRecord> found;
        layer->GetBestCellLines(messageId, found);
        return Ends(found);
    };
    EXPECT_EQ(scanned(1), (std::vector<std::string>{"203:-75", "202:-80", "101:-75"}));
    EXPECT_EQ(best(1), (std::vector<std::string>{"203:-75", "101:-75"}));
    EXPECT_EQ(scanned(2), (std::vector<std::string>{"203:N/A", "202:-90"}));
    EXPECT_EQ(best(2), (std::vector<std::string>{"202:-90"}));
    EXPECT_EQ(scanned(3), (std::vector<std::string>{}));
    EXPECT_EQ(best(3), (std::vector<std::string>{}));

    // From a cell: the samples that scanned it, where it is the nearest cell of its channel and code.
    std::vector<CellLineRecord> fromCell;
    layer->GetNeighbourPointLines(203, -255, fromCell);
    EXPECT_EQ(fromCell.size(), 2u);
    layer->GetServedPointLines(203, -255, fromCell);
    EXPECT_TRUE(fromCell.empty());
    g_systemConfig = saved;
}

TEST_F(ScannerLayersTest, NeighbourOptimisationShowsTheListedCellsAndFollowsTheHost)
{
    // Message 3 is not in the stream.
    OpenScanner("SCAN", ScanRow(1, 121.40, 31.20, {}) + ScanRow(2, 121.41, 31.20, {}) + ScanRow(4, 121.43, 31.20, {}));
    CScanAnalysisSubject analysis(*services.GetDataStream("SCAN"), 21, 21,
                                  {{1, "10110/8", {"10100/7", "10055/12"}},
                                   {2, "10110/8", {}},
                                   {3, "10110/8", {"10100/7"}},
                                   {4, "10100/7", {"10110/8"}}});
    const CString name = ConstructLayerName("地图窗口", "SCAN", "", MapLayerNeighborOptimize);
    IObserver* observer = view->GetObserver(name, MapLayerNeighborOptimize);
    ASSERT_NE(observer, nullptr);
    g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(0);
    analysis.Attach(observer);
    observer->Update(&analysis);
    auto* layer = dynamic_cast<CNeighborOptimizeLayer*>(view->GetMapMgr().FindLayer(name));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g_project->GetMapLayerSettingByName(name)->GetLayerVisibility(), 1);
    const moLib::CMoMapLayer map = layer->GetMapLayer();
    // No point without listed cells or for a message the stream lacks.
    EXPECT_EQ(FieldTexts(map, "MessageID"), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(FieldTexts(map, "CPI"), (std::vector<std::string>{"8", "7"}));
    EXPECT_EQ(FieldTexts(map, "UARFCN"), (std::vector<std::string>{"10110", "10100"}));
    EXPECT_EQ(FieldTexts(map, "NCPI_1"), (std::vector<std::string>{"12", "-255"}));
    EXPECT_EQ(FieldTexts(map, "NUARFCN_0"), (std::vector<std::string>{"10100", "10110"}));
    std::vector<CellLineRecord> lines;
    layer->GetServingLines(1, lines);
    EXPECT_EQ(Ends(lines), (std::vector<std::string>{"203:8"}));
    lines.clear();
    layer->GetNeighbourLines(1, lines);
    EXPECT_EQ(Ends(lines), (std::vector<std::string>{"202:7", "101:12"}));

    // The host's current record moves: the layer follows once it is the current layer.
    ISubject* samples = StreamView("SCAN");
    samples->SelectRecord(4, nullptr);
    layer->UpdatePosition(&analysis);
    int mode = -1;
    EXPECT_EQ(view->GetMapMgr().GetSelectedRecords(name, &mode), nullptr);
    view->GetMapMgr().SetCurLayerName(name);
    layer->UpdatePosition(&analysis);
    const LPDISPATCH selected = view->GetMapMgr().GetSelectedRecords(name, &mode);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(MessageIdsOfSelection(selected, 0), (std::vector<int>{4}));

    // A point selected on the map becomes the host's current record.
    samples->SelectRecord(2, nullptr);
    EXPECT_EQ(layer->LocateByMessageID(0, 0), 1);
    EXPECT_EQ(samples->GetCurMessageID(), 4);
}

// Every scanner layer that loads records (pilot pollution, neighbour optimisation, scanner coverage
// and over-coverage) gives the same points and writes the same files by the stream's columns as
// record by record, on a long drive and on damaged streams.
TEST_F(ScannerLayersTest, EveryScannerLayerWritesTheSameFilesOnBothRoads)
{
    struct_ScannerSetting setting;
    setting.nCoverThreshold = -85;
    setting.nOverCoverThreshold = -75;
    const struct_ScannerSetting saved = g_systemConfig.GetScannerSetting();
    g_systemConfig.SetScannerSetting(setting);
    struct Case {
        const char* what;
        std::string log;
        std::size_t layersWithPoints;  // of the six compared
    };
    const std::vector<Case> cases = {
        {"a long drive", ScanHeader(5) + LongScannerDrive(), 6},
        {"missing columns",
         "MessageID,Longitude,UARFCN_Scan_1,CellParameterID_Scan_1,PCCPCH_RSCP_Scan_1\n"
         "1,121.40,10110,8,-70\n2,121.41,10100,7,-72\n",
         0},
        {"text in numbers",
         ScanHeader(2) + "1,121.40,31.20,10110,8,-70,10100,7,-72\n2,east,31.20,10110,8,-70,10100,7,-72\n"
                         "3,121.42,31.20,10110,eight,-70,10100,7,strong\n4,121.43,31.20,10110,8,-60,10100,7,-61\n",
         5},
        {"an empty stream", ScanHeader(5), 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<std::vector<std::string>> files;
        std::vector<std::size_t> points;
        for (const StreamRoad road : {StreamRoad::Columns, StreamRoad::Serial}) {
            services.SetStreamRoad(road);
            OpenDamagedLog("SCAN", test.log, IDataStream::kScannerStream);
            ISubject* samples = StreamView("SCAN");
            std::vector<ScanRecord> listed;
            for (int id = 1; id <= samples->GetRecordTotal(); id += 2)
                listed.push_back({id, "10110/8", id % 3 ? std::vector<CString>{"10100/7", "10055/12"} : std::vector<CString>{}});
            CScanAnalysisSubject advice(*services.GetDataStream("SCAN"), 21, 21, std::move(listed));
            std::vector<CCoverageLayer*> layers = {
                ShowAnalysis<CPilotPollutionLayer>("SCAN", MapLayerPilotPollution, Produce("SCAN", pollution)),
                ShowAnalysis<CNeighborOptimizeLayer>("SCAN", MapLayerNeighborOptimize, &advice),
                RunForCell(MapLayerScannerCellCover, "SCAN", 203, 4000),
                RunForCell(MapLayerScannerCellCover, "SCAN", 101, 4000, true),
                RunForCell(MapLayerScannerCellOverCover, "SCAN", 202, 4000),
                RunForCell(MapLayerScannerCellOverCover, "SCAN", 201, 4000, true)};
            for (CCoverageLayer* layer : layers) {
                ASSERT_NE(layer, nullptr);
                points.push_back(layer->GetFeatureIndex().GetCount());
                files.push_back(LayerFiles(layer->GetLayerName()));
            }
            for (CCoverageLayer* layer : {layers[0], layers[1], layers[3], layers[5]})
                view->GetMapMgr().RemoveLayerWithLegend(layer->GetLayerName());
        }
        const std::size_t count = files.size() / 2;
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(points.begin(), points.begin() + static_cast<long>(count),
                                                         [](std::size_t n) { return n > 0; })),
                  test.layersWithPoints);
        for (std::size_t layer = 0; layer < count; ++layer) {
            SCOPED_TRACE(layer);
            EXPECT_EQ(points[layer], points[layer + count]);
            for (std::size_t file = 0; file < 3; ++file)
                EXPECT_TRUE(!files[layer][file].empty() && files[layer][file] == files[layer + count][file]) << file;
        }
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
    g_systemConfig.SetScannerSetting(saved);
}

// Every polluted point's lines, made at once (by the stream's columns on several threads, or
// record by record), are the lines and labels each point's own lines have, on both roads.
TEST_F(ScannerLayersTest, AllPollutionLinesAreThePointsOwnOnBothRoads)
{
    std::vector<std::vector<std::string>> roads;
    for (const StreamRoad road : {StreamRoad::Columns, StreamRoad::Serial}) {
        services.SetStreamRoad(road);
        OpenDamagedLog("SCAN", ScanHeader(5) + LongScannerDrive(), IDataStream::kScannerStream);
        auto* layer =
            ShowAnalysis<CPilotPollutionLayer>("SCAN", MapLayerPilotPollution, Produce("SCAN", pollution));
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->FillAllLineCaches());
        std::vector<std::string> lines;
        FeatureIndex& points = layer->GetFeatureIndex();
        for (std::size_t i = 0; i < points.GetCount(); ++i) {
            std::vector<CellLineRecord> main;
            std::vector<CellLineRecord> polluters;
            layer->GetServingLines(points.At(i).id, main);
            layer->GetNeighbourLines(points.At(i).id, polluters);
            // Built alone, as a selected point's lines are.
            std::vector<CellLineRecord> ownMain;
            std::vector<CellLineRecord> ownPolluters;
            layer->BuildServingLines(points.At(i).id, ownMain);
            layer->BuildNeighbourLines(points.At(i).id, ownPolluters);
            EXPECT_EQ(main, ownMain);
            EXPECT_EQ(polluters, ownPolluters);
            for (const std::string& end : Ends(main))
                lines.push_back(std::to_string(points.At(i).id) + " main " + end);
            for (const std::string& end : Ends(polluters))
                lines.push_back(std::to_string(points.At(i).id) + " polluter " + end);
        }
        roads.push_back(lines);
        view->GetMapMgr().RemoveLayerWithLegend(layer->GetLayerName());
    }
    EXPECT_GT(roads[0].size(), 1'000u);
    EXPECT_EQ(roads[0], roads[1]);
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

// Saved with its window and reopened without its log, the pilot-pollution layer draws every
// point's lines to the cells its file names by channel and code, as it did; the levels that
// labelled them were the log's.
TEST_F(ScannerLayersTest, AReopenedPollutionLayerDrawsItsLinesWithItsLogClosed)
{
    OpenScanner("SCAN",
                ScanRow(1, 121.40, 31.20,
                        {{"10110", "8", "-70"}, {"10100", "7", "-72"}, {"10055", "12", "-76"}, {"10063", "20", "-75"}},
                        5),
                5);
    const CString name = ConstructLayerName("地图窗口", "SCAN", "", MapLayerPilotPollution);
    ASSERT_NE(ShowAnalysis<CPilotPollutionLayer>("SCAN", MapLayerPilotPollution, Produce("SCAN", pollution)), nullptr);
    // The cells the point's lines end at, and the pixels of the main cell's blue line on the map.
    const auto drawn = [&] {
        std::vector<int> ends;
        auto* layer = dynamic_cast<CPilotPollutionLayer*>(view->GetMapMgr().FindLayer(name));
        if (!layer || !layer->FillAllLineCaches())
            return ends;
        std::vector<CellLineRecord> lines;
        layer->GetServingLines(1, lines);
        layer->GetNeighbourLines(1, lines);
        for (const CellLineRecord& line : lines)
            ends.push_back(CellOf(line));
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.395, 31.195, 121.415, 31.215));
        view->RefreshTrackingLayer();
        QApplication::processEvents();
        const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
        int blue = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                blue += picture.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
        ends.push_back(blue);
        return ends;
    };
    const std::vector<int> made = drawn();
    ASSERT_EQ(made.size(), 5u) << "the main cell's line, the three polluters' lines, the blue pixels";
    EXPECT_EQ(std::vector<int>(made.begin(), made.begin() + 4), (std::vector<int>{203, 202, 102, 101}));
    EXPECT_GT(made.back(), 20);

    ReopenWithoutLogs(*view);
    EXPECT_EQ(drawn(), made);
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

}  // namespace
