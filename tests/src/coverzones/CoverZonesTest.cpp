// The cell coverage zones of a real map window: samples of hand-made streams of each network
// filed by cell, the zone layers of all cells, of a clicked cell and of a dragged rectangle, their
// rebuild when the settings change, their removal when the log closes and their layers reopened
// with a saved window.
#include "support/CoverageTestSupport.h"
#include "support/FileBytes.h"
#include "support/ReopenedLayers.h"

#include "../../support/FileSizeLimit.h"
#include "basekit/naming/LayerName.h"
#include "coverzones/CCellCoverZoneLayer.h"
#include "coverzones/CCellCoverZonePreAnalysis.h"
#include "frame/CMapFrame.h"
#include "mapctl/CMoToolManager.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "tools/CCellCoverZoneManager.h"
#include "tools/CMoToolCellCoverEx.h"
#include "view/MapCommandIds.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

namespace {

// The outline points of a zone layer's features: per cell (in order) its zone's points, as
// (lon, lat) rounded to 1e-6; the sector features are left out.
using Outline = std::vector<std::pair<double, double>>;

class CoverZonesTest : public CoverageTest {
protected:
    void TearDown() override
    {
        moLib::SetTrackHook(nullptr);
        CoverageTest::TearDown();
    }

    // Only the TD-SCDMA cells can be clicked: the others' layers, which draw cells at the same
    // places, are hidden.
    void ShowTdCellsAlone()
    {
        for (const char* name : {"地图窗口-Network-Cell_GSM", "地图窗口-Network-Cell_LTE"})
            view->GetMapMgr().SetLayerVisible(name, FALSE, FALSE);
    }

    static CString ZoneLayerName(MapLayerTypeEnum type) { return ConstructLayerName("地图窗口", "", "", type); }
    CCellCoverZoneLayer* ZoneLayer(MapLayerTypeEnum type)
    {
        return dynamic_cast<CCellCoverZoneLayer*>(view->GetMapMgr().FindLayer(ZoneLayerName(type)));
    }
    void ShowAll(const char* stream)
    {
        view->FollowActiveStream(stream);
        view->OnMapToolsShowAllCellCoverZone();
    }
    // The zone of each cell of the layer, in the layer's order.
    static std::vector<Outline> Zones(CCellCoverZoneLayer& layer)
    {
        std::vector<Outline> zones;
        moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
        const moLib::CMoField shape = records.GetFields().Item("Shape");
        int feature = 0;
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext(), ++feature) {
            if (feature % 2 == 0)
                continue;
            Outline outline;
            if (const moLib::CMoShape zone = shape.GetShape()) {
                const std::vector<double>& xy = moLib::CMoPolygon(zone.GetDispatch()).GetPathData().Coordinates();
                for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
                    outline.emplace_back(std::round(xy[i] * 1e6) / 1e6, std::round(xy[i + 1] * 1e6) / 1e6);
            }
            zones.push_back(outline);
        }
        return zones;
    }
    // The colour index of every feature, in order.
    static std::vector<int> Colours(CCellCoverZoneLayer& layer)
    {
        std::vector<int> colours;
        moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
        const moLib::CMoField field = records.GetFields().Item(CCellCoverZoneLayer::kColorField);
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            colours.push_back(std::atoi(field.GetValueAsString()));
        return colours;
    }

    // Around cell 101 at (121.47, 31.23): north, east, south and west of it.
    const std::string kAround = Row(1, 121.47, 31.25, "101", "10055", "12", "-70", {}) +
                                Row(2, 121.49, 31.23, "101", "10055", "12", "-70", {}) +
                                Row(3, 121.47, 31.21, "101", "10055", "12", "-70", {}) +
                                Row(4, 121.45, 31.23, "101", "10055", "12", "-70", {});
};

TEST_F(CoverZonesTest, TheZonesOfEveryNetworkAreBuiltFromTheSamplesFiledByCell)
{
    Thresholds(TDSCDMA)->nSectorWidth = 30;
    Thresholds(GSM)->nSectorWidth = 30;
    Thresholds(LTE)->nSectorWidth = 30;
    // TD-SCDMA: three samples served by 101, a fourth heard as a neighbour of 102 by channel and
    // code; one at the previous position and one without a serving level are left out, neighbours
    // and all.
    OpenLog("UE", "TD-SCDMA",
            TdHeader() + Row(1, 121.47, 31.25, "101", "10055", "12", "-70", {}) +
                Row(2, 121.47, 31.25, "102", "10063", "20", "-70", {{"10055", "12", "-60"}}) +
                Row(3, 121.49, 31.23, "101", "10055", "12", "-70", {}) +
                Row(4, 121.47, 31.21, "101", "10055", "12", "-70", {}) +
                Row(5, 121.40, 31.40, "102", "10063", "20", "", {{"10055", "12", "-60"}}) +
                Row(6, 121.45, 31.23, "102", "10063", "20", "-70", {{"10055", "12", "-60"}}));
    ShowAll("UE");
    CCellCoverZoneLayer* layer = ZoneLayer(MapLayerAllCellCoverZone);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetCellKeys(), (std::vector<CellZoneKey>{{101, -255}, {102, -255}}));
    const std::vector<Outline> td = Zones(*layer);
    ASSERT_EQ(td.size(), 2U);
    EXPECT_EQ(td[0], (Outline{{121.47, 31.25}, {121.49, 31.23}, {121.47, 31.21}, {121.45, 31.23}}));
    // 102 is heard at two places west of it: one sector, no zone.
    EXPECT_TRUE(td[1].empty());
    EXPECT_EQ(Colours(*layer), (std::vector<int>{0, 0, 1, 1}));

    // GSM: cells told apart by CI and LAC; a fan of two sectors east of G501b closes at the cell.
    OpenLog("UE_G", "GSM",
            "MessageID,Longitude,Latitude,GSM_CI,GSM_LAC,BCCH,BSIC,RxLev\n"
            "1,121.60,31.25,501,5001,62,9,-70\n"
            "2,121.62,31.23,501,5001,62,9,-70\n"
            "3,121.47,31.25,501,5000,60,7,-70\n");
    ShowAll("UE_G");
    layer = ZoneLayer(MapLayerAllCellCoverZone);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetCellKeys(), (std::vector<CellZoneKey>{{501, 5000}, {501, 5001}}));
    EXPECT_EQ(Zones(*layer)[1], (Outline{{121.60, 31.25}, {121.62, 31.23}, {121.60, 31.23}}));

    // LTE: the serving level is the network's own (PBCH_RSRP).
    OpenLog("UE_L", "LTE",
            "MessageID,Longitude,Latitude,LTEServCI,Cell_ID,EARFCN_DL,PBCH_RSRP\n"
            "1,121.47,31.25,7001,12,38950,-80\n"
            "2,121.49,31.23,7001,12,38950,-80\n"
            "3,121.47,31.21,7001,12,38950,-80\n");
    ShowAll("UE_L");
    layer = ZoneLayer(MapLayerAllCellCoverZone);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Zones(*layer), (std::vector<Outline>{{{121.47, 31.25}, {121.49, 31.23}, {121.47, 31.21}}}));
}

TEST_F(CoverZonesTest, ChangedSettingsRebuildEachLayerFromItsOwnStreamAndClosingALogTakesItsZones)
{
    Thresholds(TDSCDMA)->nSectorWidth = 30;
    OpenLog("UE", "TD-SCDMA", TdHeader() + kAround);
    OpenLog("UE2", "TD-SCDMA",
            TdHeader() + Row(1, 121.47, 31.25, "101", "10055", "12", "-70", {}) +
                Row(2, 121.49, 31.23, "101", "10055", "12", "-70", {}));
    ShowAll("UE");
    // The other stream's zone of one clicked cell stands beside it, hidden.
    ShowTdCellsAlone();
    view->FollowActiveStream("UE2");
    view->OnMapToolsShowSomeCellCoverZone();
    ASSERT_TRUE(view->ClickCell(TDSCDMA, 101, -255, 0));
    ASSERT_NE(ZoneLayer(MapLayerOneCellCoverZone), nullptr);
    EXPECT_EQ(Zones(*ZoneLayer(MapLayerOneCellCoverZone))[0].size(), 3U);
    view->GetMapMgr().SetLayerVisible(ZoneLayerName(MapLayerOneCellCoverZone), FALSE, FALSE);

    // Nothing changed: nothing is made anew.
    CCellCoverZoneLayer* all = ZoneLayer(MapLayerAllCellCoverZone);
    view->GetCellCoverZoneMgr()->Refresh();
    EXPECT_EQ(ZoneLayer(MapLayerAllCellCoverZone), all);
    // Sectors as wide as a half circle: two of them; each layer keeps its own stream and its
    // visibility.
    Thresholds(TDSCDMA)->nSectorWidth = 180;
    view->GetCellCoverZoneMgr()->Refresh();
    ASSERT_NE(ZoneLayer(MapLayerAllCellCoverZone), nullptr);
    EXPECT_EQ(Zones(*ZoneLayer(MapLayerAllCellCoverZone))[0], (Outline{{121.47, 31.25}, {121.47, 31.21}}));
    EXPECT_EQ(ZoneLayer(MapLayerOneCellCoverZone)->GetZoneStream(), services.GetDataStream("UE2"));
    EXPECT_TRUE(Zones(*ZoneLayer(MapLayerOneCellCoverZone))[0].empty());
    EXPECT_FALSE(CMapMgr::IsLayerVisibleInSetting(ZoneLayerName(MapLayerOneCellCoverZone)));
    EXPECT_TRUE(CMapMgr::IsLayerVisibleInSetting(ZoneLayerName(MapLayerAllCellCoverZone)));

    // Closing UE takes its layer and files; UE2's stays.
    const CString file = view->GetMapMgr().GetLayerFilePath(ZoneLayerName(MapLayerAllCellCoverZone));
    view->DoBeforeCloseLogFile({"UE"});
    EXPECT_EQ(ZoneLayer(MapLayerAllCellCoverZone), nullptr);
    EXPECT_FALSE(CMapMgr::ShapeFilesExist(file));
    EXPECT_NE(ZoneLayer(MapLayerOneCellCoverZone), nullptr);
    // Its samples went with it: shown again, the stream is analysed anew.
    ShowAll("UE");
    ASSERT_NE(ZoneLayer(MapLayerAllCellCoverZone), nullptr);
    EXPECT_EQ(ZoneLayer(MapLayerAllCellCoverZone)->GetCellKeys().size(), 1U);
}

TEST_F(CoverZonesTest, TheToolShowsTheClickedCellOrTheCellsInAShiftDraggedRectangle)
{
    OpenLog("UE", "TD-SCDMA", TdHeader() + kAround + Row(5, 121.48, 31.24, "102", "10063", "20", "-70", {}));
    ShowTdCellsAlone();
    // The frame's command chooses the tool once a stream is chosen in the cell-cover bar.
    auto* frame = dynamic_cast<CMapFrame*>(view->GetParentFrame());
    view->FollowActiveStream("UE");
    frame->SendMessage(WM_COMMAND, kCmdMapToolsShowSomeCellCoverZone, 0);
    ASSERT_EQ(view->GetMapPtr()->GetToolManager()->GetCurToolName(), CMoToolCellCoverEx::ToolName());
    EXPECT_EQ(frame->GetCurToolID(), static_cast<int>(kCmdMapToolsShowSomeCellCoverZone));
    // Close enough that a pixel of the click stays on the cell's sector.
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.475, 31.225, 121.485, 31.235));
    ASSERT_TRUE(view->ClickCell(TDSCDMA, 102, -255, 0));
    ASSERT_NE(ZoneLayer(MapLayerOneCellCoverZone), nullptr);
    EXPECT_EQ(ZoneLayer(MapLayerOneCellCoverZone)->GetCellKeys(), (std::vector<CellZoneKey>{{102, -255}}));
    EXPECT_EQ(view->GetCellCoverZoneMgr()->GetMode(), 1);

    // A Shift-drag over 101, 102 and 105 (and nothing else): their zones, in the layer's order.
    moLib::CMoRectangle rectangle = moLib::CMoRectangle::Make(121.465, 31.225, 121.485, 31.235);
    moLib::SetTrackHook([rectangle](moLib::TrackKind) { return moLib::CMoShape(rectangle); });
    view->GetMapPtr()->GetToolManager()->OnMouseDown(moLib::MouseButton::Left, moLib::ShiftState::Shift, 10, 10);
    CCellCoverZoneLayer* rect = ZoneLayer(MapLayerRectCellCoverZone);
    ASSERT_NE(rect, nullptr);
    std::vector<CellZoneKey> keys = rect->GetCellKeys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<CellZoneKey>{{101, -255}, {102, -255}, {105, -255}}));
    // A rectangle without width shows nothing new.
    moLib::SetTrackHook(
        [](moLib::TrackKind) { return moLib::CMoShape(moLib::CMoRectangle::Make(121.465, 31.225, 121.465, 31.235)); });
    view->GetMapPtr()->GetToolManager()->OnMouseDown(moLib::MouseButton::Left, moLib::ShiftState::Shift, 10, 10);
    EXPECT_EQ(ZoneLayer(MapLayerRectCellCoverZone), rect);
}

TEST_F(CoverZonesTest, TheTwentyFifthCellTakesTheFirstColourAndTheLegendListsIndexesAsTexts)
{
    ASSERT_TRUE(view->GetMapMgr().CreateLayer(ZoneLayerName(MapLayerAllCellCoverZone), MapLayerAllCellCoverZone));
    CCellCoverZoneLayer* layer = ZoneLayer(MapLayerAllCellCoverZone);
    ASSERT_NE(layer, nullptr);
    layer->Clear();
    layer->BeginAdd();
    for (int ci = 0; ci < 25; ++ci)
        layer->AddZone({ci, -255}, moLib::CMoShape(), moLib::CMoShape());
    layer->EndAdd();
    layer->InitRender();
    const std::vector<int> colours = Colours(*layer);
    ASSERT_EQ(colours.size(), 50U);
    EXPECT_EQ(colours[48], 0);
    EXPECT_EQ(colours[47], 23);
    const moLib::CMoGroupRenderer group(layer->GetMapLayer().GetRenderer());
    const moLib::CMoValueMapRenderer values(group.Item(0));
    ASSERT_EQ(values.GetValueCount(), 24);
    EXPECT_EQ(values.GetValue(1), CString("1"));
    EXPECT_EQ(values.GetValue(2), CString("10"));
    EXPECT_EQ(values.GetSymbol(2).GetOutlineColor(), RGB(128, 0, 128));
}

// Saved with its window, a zone layer reopens without its log as one of its kind: listed in the
// legend in its place under the layers above it, each zone outlined in its colour over a
// transparent fill, as it was drawn before.
TEST_F(CoverZonesTest, AZoneLayerReopensListedInItsPlaceAndOutlinedInItsColours)
{
    OpenLog("UE", "TD-SCDMA", TdHeader() + kAround + Row(5, 121.48, 31.24, "102", "10063", "20", "-70", {}));
    ShowAll("UE");
    const CString name = ZoneLayerName(MapLayerAllCellCoverZone);
    const auto symbols = [&] {
        std::vector<std::string> drawn;
        const moLib::CMoGroupRenderer group(view->GetMapMgr().GetMapLayer(name).GetRenderer());
        const moLib::CMoValueMapRenderer values(group.Item(0));
        for (long i = 0; i < values.GetValueCount(); ++i) {
            const moLib::CMoSymbol symbol = values.GetSymbol(i);
            drawn.push_back(std::string(values.GetValue(i).GetString()) + " style " +
                            std::to_string(symbol.GetStyle()) + " colour " + std::to_string(symbol.GetColor()) +
                            " outline " + std::to_string(symbol.GetOutlineColor()));
        }
        return drawn;
    };
    const std::vector<std::string> drawn = symbols();
    ASSERT_EQ(drawn.size(), 2u);
    const std::vector<CString> order = view->GetMapMgr().GetMapLayerNames();
    ASSERT_EQ(LegendLayers(*view), order);

    ReopenWithoutLogs(*view);
    EXPECT_EQ(view->GetMapMgr().GetMapLayerNames(), order);
    EXPECT_EQ(LegendLayers(*view), order);
    ASSERT_NE(ZoneLayer(MapLayerAllCellCoverZone), nullptr);
    EXPECT_EQ(symbols(), drawn);
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

// The zone layer draws from its records at once and its files follow behind the picture: whole
// once written, and a write that a full disk stops is told once, when it has failed.
TEST_F(CoverZonesTest, TheZoneLayersFilesFollowItsPictureAndAWriteThatFailsIsTold)
{
    OpenLog("UE", "TD-SCDMA", TdHeader() + kAround + Row(5, 121.48, 31.24, "102", "10063", "20", "-70", {}));
    const CString name = ZoneLayerName(MapLayerAllCellCoverZone);
    const std::string shx = (CMapMgr::GetMapFolder() + name).str() + ".shx";
    ShowAll("UE");
    view->GetMapMgr().WaitForLayerFiles(name);
    EXPECT_TRUE(view->GetMapMgr().IsLayerWritten(name));
    // Four features, a 100-byte header and 8 bytes a record: each cell's sector and zone.
    EXPECT_EQ(ReadFile(shx).size(), 100u + 4 * 8);
    ASSERT_TRUE(boxes.empty()) << boxes.front().GetString();

    view->GetMapMgr().RemoveLayer(name, FALSE);
    // The cell layers' own writes end first.
    for (const CString& layer : view->GetMapMgr().GetMapLayerNames())
        view->GetMapMgr().WaitForLayerFiles(layer);
    {
        // Room for the empty set the layer starts with, not for its features.
        const FileSizeLimit limit(150);
        ShowAll("UE");
        EXPECT_EQ(ZoneLayer(MapLayerAllCellCoverZone)->GetMapLayer().GetRecords().GetCount(), 4);
        QElapsedTimer waited;
        waited.start();
        while (boxes.empty() && waited.elapsed() < 30000) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Find(CString("图层\"") + name + "\"的文件无法写入，原有文件保持不变，"), 0) << boxes[0];
    EXPECT_FALSE(view->GetMapMgr().IsLayerWritten(name));
    EXPECT_EQ(boxes.size(), 1u);  // told once
}

// A stream long enough to be keyed in several stretches at once: every cell's samples are the
// messages that heard it, in the order of the messages, however the stretches split them.
TEST_F(CoverZonesTest, TheSamplesOfALongStreamAreFiledByCellInTheOrderOfTheMessages)
{
    constexpr int kMessages = 70'000;
    std::string table = TdHeader();
    std::map<CellZoneKey, std::vector<ZoneSample>> expected;
    for (int i = 0; i < kMessages; ++i) {
        // Served by 101 or 103 in turns of unequal length, 102 heard by channel and code on every
        // other message.
        const bool by103 = i % 7 < 3;
        std::vector<HeardNeighbour> heard;
        if (i % 2 == 0)
            heard.push_back({"10063", "20", "-60"});
        table += Row(i + 1, 121.40 + i * 1e-6, 31.23, by103 ? "103" : "101", by103 ? "10071" : "10055",
                     by103 ? "30" : "12", std::to_string(-70 - i % 20), heard);
        expected[{by103 ? 103 : 101, -255}].push_back({i, -70 - i % 20});
        if (i % 2 == 0)
            expected[{102, -255}].push_back({i, -60});
    }
    OpenLog("UE", "TD-SCDMA", table);
    CCellCoverZonePreAnalysis analysis;
    analysis.SetStream(services.GetDataStream("UE"));
    StreamZoneSamples samples;
    analysis.Run(samples);
    EXPECT_EQ(samples.positions.size(), static_cast<std::size_t>(kMessages));
    ASSERT_EQ(samples.cells.size(), expected.size());
    for (const auto& [key, filed] : expected) {
        SCOPED_TRACE(key.first);
        const std::vector<ZoneSample>& got = samples.cells[key];
        ASSERT_EQ(got.size(), filed.size());
        for (std::size_t i = 0; i < filed.size(); ++i) {
            ASSERT_EQ(got[i].position, filed[i].position) << i;
            ASSERT_EQ(got[i].level, filed[i].level) << i;
        }
    }
}

}  // namespace
