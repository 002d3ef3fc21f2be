// The rule of each coverage analysis over hand-made TD-SCDMA streams, run through the layer
// manager's command: which samples become points, with which value and which cells.
#include "support/CoverageTestSupport.h"

#include "basekit/geo/GeoMath.h"
#include "coverage/CMultiCellCoverageLayer.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

// A point as the layer's table holds it: its value and its cells (the cell list, or the one cell).
struct Point {
    std::string value;
    std::string cells;
    friend bool operator==(const Point&, const Point&) = default;
};
std::ostream& operator<<(std::ostream& out, const Point& point)
{
    return out << point.value << " [" << point.cells << "]";
}

// Every point of the layer by message id.
std::map<int, Point> PointsOf(CCoverageLayer& layer, const char* cellField)
{
    const moLib::CMoMapLayer map = layer.GetMapLayer();
    const std::vector<std::string> ids = FieldTexts(map, "MessageID");
    const std::vector<std::string> values = FieldTexts(map, layer.GetValueField().GetString());
    const std::vector<std::string> cells = FieldTexts(map, cellField);
    std::map<int, Point> points;
    for (std::size_t i = 0; i < ids.size(); ++i)
        points[std::stoi(ids[i])] = {values[i], cells[i]};
    return points;
}

// A position at a bearing (degrees, plain degree differences) and a distance in degrees from the
// cell at (lon, lat).
std::pair<double, double> Bearing(double lon, double lat, double degrees, double distance)
{
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    return {lon + std::sin(radians) * distance, lat + std::cos(radians) * distance};
}

struct RuleCase {
    const char* what;
    MapLayerTypeEnum type;
    std::function<void(NetCoverThresholds&)> configure;
    std::string rows;
    std::map<int, Point> points;
    std::size_t neighbourColumns = 3;
};

class CoverageRulesTest : public CoverageTest {
protected:
    void Check(const std::vector<RuleCase>& cases)
    {
        int stream = 0;
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case on a stream of its own, so that each makes its own layer.
            const std::string name = "UE" + std::to_string(++stream);
            Thresholds() = NetCoverThresholds{};
            c.configure(Thresholds());
            OpenLog(name, "TD-SCDMA", TdHeader(c.neighbourColumns) + c.rows);
            CCoverageLayer* layer = Run(c.type, name);
            ASSERT_NE(layer, nullptr);
            const char* cellField = c.type == MapLayerSingleCellCoverage ? "CellIndex" : "CellIndexs";
            EXPECT_EQ(PointsOf(*layer, cellField), c.points);
            EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
        }
    }
};

TEST_F(CoverageRulesTest, TheStrongestAndSecondStrongestCellsReachTheLevelThreshold)
{
    const auto threshold = [](NetCoverThresholds& t) { t.nLevelThreshold = -90; };
    const std::string rows =
        Row(1, 121.401, 31.2, "101", "10055", "12", "-70", {{"1", "1", "-65"}, {"2", "2", "-65"}, {"3", "3", "-80"}}) +
        // Neighbours that were not heard (-255) tie with nothing, neither does the empty one.
        Row(2, 121.402, 31.2, "101", "10055", "12", "-80", {{"1", "1", "-255"}, {"2", "2", "-80"}, {}}) +
        // Exactly at the threshold, and below it by a little; nothing heard at all.
        Row(3, 121.403, 31.2, "101", "10055", "12", "-90", {}) +
        Row(4, 121.404, 31.2, "101", "10055", "12", "-90.5", {{"1", "1", "-91"}}) +
        Row(5, 121.405, 31.2, "101", "10055", "12", "-255", {{"1", "1", "-255"}, {"2", "2", "-255"}}) +
        Row(6, 121.406, 31.2, "", "", "", "", {}) +
        // Every neighbour unheard: the serving cell alone, and no second.
        Row(7, 121.407, 31.2, "101", "10055", "12", "-75",
            {{"1", "1", "-255"}, {"2", "2", "-255"}, {"3", "3", "-255"}});
    Check({
        {"strongest",
         MapLayerStrongestCellCoverage,
         threshold,
         rows,
         {{1, {"-65", "1#2#"}}, {2, {"-80", "0#2#"}}, {3, {"-90", "0#"}}, {7, {"-75", "0#"}}}},
        {"second strongest", MapLayerSecondCellCoverage, threshold, rows, {{1, {"-70", "0#"}}}},
        // A stream of one neighbour column reads that one neighbour only.
        {"strongest of one neighbour",
         MapLayerStrongestCellCoverage,
         threshold,
         Row(1, 121.401, 31.2, "101", "10055", "12", "-85", {{"1", "1", "-75"}}, 1),
         {{1, {"-75", "1#"}}},
         1},
        {"strongest without neighbour columns",
         MapLayerStrongestCellCoverage,
         threshold,
         Row(1, 121.401, 31.2, "101", "10055", "12", "-85", {}, 0),
         {{1, {"-85", "0#"}}},
         0},
    });
}

TEST_F(CoverageRulesTest, ValidCellsAndSamplesWithoutADominantCellAreCounted)
{
    const auto valid = [](NetCoverThresholds& t) { t.nLevelThreshold = -85; };
    const auto noDominant = [](int minimum, int spread) {
        return [=](NetCoverThresholds& t) {
            t.nNoDomLevel = -90;
            t.nNoDomMinCells = minimum;
            t.nNoDomMaxSpread = spread;
        };
    };
    const std::string levels =
        Row(1, 121.401, 31.2, "101", "10055", "12", "-80", {{"1", "1", "-84"}, {"2", "2", "-85"}, {"3", "3", "-86"}}) +
        Row(2, 121.402, 31.2, "101", "10055", "12", "-95", {{"1", "1", "-70"}, {"2", "2", "-80"}}) +
        Row(3, 121.403, 31.2, "101", "10055", "12", "-90", {{"1", "1", "-88"}, {"2", "2", "-86"}}) +
        Row(4, 121.404, 31.2, "101", "10055", "12", "-80", {{"1", "1", "-82"}, {"2", "2", "-85"}, {"3", "3", "-95"}}) +
        Row(5, 121.405, 31.2, "101", "10055", "12", "-80", {{"1", "1", "-82"}, {"2", "2", "-85"}, {"3", "3", "-74"}}) +
        Row(6, 121.406, 31.2, "101", "10055", "12", "-255", {{"1", "1", "-255"}});
    Check({
        {"valid cells",
         MapLayerValidCellCoverage,
         valid,
         levels,
         {{1, {"3", "0#1#2#"}}, {2, {"2", "1#2#"}}, {4, {"3", "0#1#2#"}}, {5, {"4", "0#1#2#3#"}}}},
        // Within 6 dB: three cells from -80 to -85 (the -95 is below the floor); the -74 spreads
        // them over 11 dB; a serving level below the floor gives no point whatever the neighbours.
        {"no dominant cell",
         MapLayerNoDominantCellCoverage,
         noDominant(3, 6),
         levels,
         {{1, {"4", "0#1#2#3#"}}, {3, {"3", "0#1#2#"}}, {4, {"3", "0#1#2#"}}}},
        {"a spread of -6 is 6",
         MapLayerNoDominantCellCoverage,
         noDominant(3, -6),
         levels,
         {{1, {"4", "0#1#2#3#"}}, {3, {"3", "0#1#2#"}}, {4, {"3", "0#1#2#"}}}},
        {"a minimum of no cells is off", MapLayerNoDominantCellCoverage, noDominant(0, 6), levels, {}},
    });
}

TEST_F(CoverageRulesTest, OverAngleSamplesLieBehindTheirDirectionalServingCell)
{
    // Cell 101 at (121.47, 31.23) faces north: bearings 179, 180 and 181 from it are 179, 180 and
    // 179 degrees off its azimuth.
    const auto at = [](double bearing) { return Bearing(121.47, 31.23, bearing, 0.01); };
    const auto row = [](int id, std::pair<double, double> p, const char* ci, const char* level) {
        const std::string cell = ci;
        const char* channel = cell == "101" ? "10055" : cell == "106" ? "10095" : "10071";
        const char* code = cell == "101" ? "12" : cell == "103" ? "30" : cell == "106" ? "6" : "40";
        return Row(id, p.first, p.second, ci, channel, code, level, {});
    };
    const auto angle = [](double threshold) {
        return [=](NetCoverThresholds& t) {
            t.nOverAngleLevel = -95;
            t.dOverAngle = threshold;
        };
    };
    Check({
        {"folded across 180",
         MapLayerOverAngleCoverage,
         angle(180.0),
         row(1, at(179.0), "101", "-80") + row(2, at(180.0), "101", "-80") + row(3, at(181.0), "101", "-80"),
         {{2, {"-80", "0#"}}}},
        // Due east is exactly 90 off; due north is on the azimuth; the level floor holds too; an
        // omnidirectional cell, one without azimuth and one without position have no direction to
        // be off.
        {"at the threshold",
         MapLayerOverAngleCoverage,
         angle(90.0),
         row(1, at(90.0), "101", "-80") + row(2, at(0.0), "101", "-80") + row(3, at(180.0), "101", "-95") +
             row(4, at(200.0), "101", "-95.5") + row(5, Bearing(121.49, 31.23, 180.0, 0.01), "103", "-60") +
             row(6, Bearing(121.50, 31.23, 180.0, 0.01), "104", "-60") + row(7, at(270.0), "106", "-60"),
         {{1, {"-80", "0#"}}, {3, {"-95", "0#"}}}},
    });
}

TEST_F(CoverageRulesTest, OverDistanceSamplesHearCellsFarAway)
{
    // From (121.40, 31.20): cell 111 stands 1 km away, 112 5 km, 113 4 km, 114 6 km.
    const auto distance = [](double metres) {
        return [=](NetCoverThresholds& t) {
            t.nOverDistLevel = -100;
            t.dOverDistance = metres;
        };
    };
    const double exact = CalDistance(121.40, 31.20, 121.40, 31.245);
    Check({
        {"a far neighbour",
         MapLayerOverDistanceCoverage,
         distance(3000.0),
         Row(1, 121.40, 31.20, "111", "10080", "1", "-70", {{"10080", "9", "-60"}, {"10080", "2", "-90"}}),
         {{1, {"-90", "2#"}}}},
        {"the strongest of the far cells",
         MapLayerOverDistanceCoverage,
         distance(3000.0),
         Row(1, 121.40, 31.20, "113", "10080", "3", "-85", {{"10080", "4", "-75"}, {"10080", "2", "-101"}}),
         {{1, {"-75", "0#1#"}}}},
        // A cell exactly at the threshold is far; a neighbour without a code, and a cell without a
        // position, are passed over.
        {"at the threshold",
         MapLayerOverDistanceCoverage,
         distance(exact),
         Row(1, 121.40, 31.20, "111", "10080", "1", "-70",
             {{"10080", "", "-60"}, {"10080", "2", "-95"}, {"10095", "6", "-50"}}) +
             Row(2, 121.41, 31.20, "106", "10095", "6", "-50", {}),
         {{1, {"-95", "2#"}}}},
    });
}

// The single-cell layer of the chosen cells, clicked one after the other (Ctrl adding).
TEST_F(CoverageRulesTest, TheSingleCellLayerShowsWhereTheChosenCellsAreHeard)
{
    Thresholds()->nSingleCellLevel = -95;
    const std::string rows =
        Row(1, 121.401, 31.2, "101", "10055", "12", "-80", {}) +
        // Served by 102, hearing 101 as the neighbour of field index 2.
        Row(2, 121.402, 31.2, "102", "10063", "20", "-70", {{"10071", "30", "-75"}, {}, {"10055", "12", "-88"}}) +
        // 101 heard below the floor, then again above it: the first mention decides.
        Row(3, 121.403, 31.2, "102", "10063", "20", "-70", {{"10055", "12", "-99"}, {"10055", "12", "-60"}}) +
        Row(4, 121.404, 31.2, "101", "10055", "12", "-96", {}) +
        // Served by 102, hearing 101: with both chosen, 101 comes first in (CI, LAC) order.
        Row(5, 121.405, 31.2, "102", "10063", "20", "-70", {{"10055", "12", "-90"}});
    OpenLog("UE", "TD-SCDMA", TdHeader() + rows);
    CCoverageLayer* layer = RunForCell(MapLayerSingleCellCoverage, "UE", 101, -255);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(PointsOf(*layer, "CellIndex"),
              (std::map<int, Point>{{1, {"-80", "0"}}, {2, {"-88", "3"}}, {5, {"-90", "1"}}}));
    ASSERT_EQ(RunForCell(MapLayerSingleCellCoverage, "UE", 102, -255, true), layer);
    EXPECT_EQ(PointsOf(*layer, "CellIndex"),
              (std::map<int, Point>{{1, {"-80", "0"}}, {2, {"-88", "3"}}, {3, {"-70", "0"}}, {5, {"-90", "1"}}}));
    // A plain click chooses the clicked cell alone.
    RunForCell(MapLayerSingleCellCoverage, "UE", 102, -255);
    EXPECT_EQ(PointsOf(*layer, "CellIndex"),
              (std::map<int, Point>{{2, {"-70", "0"}}, {3, {"-70", "0"}}, {5, {"-70", "0"}}}));
    EXPECT_TRUE(boxes.empty());
}

// The table and the readers follow the stream's network: its fields, its neighbour block (GSM's
// six numbered neighbours, beyond which the IE ids run into the next field's) and its own
// neighbour IEs (LTE's).
TEST_F(CoverageRulesTest, TheTableAndTheReadersFollowTheNetwork)
{
    Thresholds(GSM) = NetCoverThresholds{};
    Thresholds(GSM)->nLevelThreshold = -90;
    Thresholds(GSM)->nSingleCellLevel = -95;
    Thresholds(LTE) = NetCoverThresholds{};
    Thresholds(LTE)->nSingleCellLevel = -110;
    // Seven neighbour columns, and the first C1 (whose IE id follows the six levels') at -50.
    std::string gsm = "MessageID,Longitude,Latitude,GSM_CI,GSM_LAC,BCCH,BSIC,RxLev,NborC1_0";
    for (const char* prefix : {"NborBCCH_", "NborBSIC_", "NborRxLev_"})
        for (int i = 0; i < 7; ++i)
            gsm += "," + std::string(prefix) + std::to_string(i);
    gsm += "\n1,121.401,31.2,501,5000,60,7,-80,-50" + std::string(14, ',') + ",-85,,,,,,-70\n";
    // A sample that records no LAC: its cell is the nearest with its BSIC and BCCH.
    gsm += "2,121.59,31.2,501,,62,9,-75,-50" + std::string(21, ',') + "\n";
    OpenLog("UE_GSM", "GSM", gsm);
    CCoverageLayer* valid = Run(MapLayerValidCellCoverage, "UE_GSM");
    ASSERT_NE(valid, nullptr);
    EXPECT_EQ(FieldNames(valid->GetMapLayer()),
              (std::vector<std::string>{"MessageID", "GSM_CI", "GSM_LAC", "BSIC", "BCCH", "RxLev", "Longitude",
                                        "Latitude", "CUST_LABEL", "CellIndexs", "VCCOUNT", "Shape"}));
    EXPECT_EQ(PointsOf(*valid, "CellIndexs"), (std::map<int, Point>{{1, {"2", "0#1#"}}, {2, {"1", "0#"}}}));
    CCoverageLayer* single = RunForCell(MapLayerSingleCellCoverage, "UE_GSM", 501, 5001);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(FieldNames(single->GetMapLayer()).at(9), "CellIndex");
    EXPECT_EQ(PointsOf(*single, "CellIndex"), (std::map<int, Point>{{2, {"-75", "0"}}}));

    // LTE neighbours are read from LTE's own neighbour IEs.
    OpenLog("UE_LTE", "LTE",
            "MessageID,Longitude,Latitude,LTEServCI,Cell_ID,EARFCN_DL,PBCH_RSRP,NCellFreq_0,NCellID_0,NCellRSRP_0\n"
            "1,121.401,31.2,7001,12,38950,-90,38950,13,-100\n");
    CCoverageLayer* lte = RunForCell(MapLayerSingleCellCoverage, "UE_LTE", 7002, -255);
    ASSERT_NE(lte, nullptr);
    EXPECT_EQ(FieldNames(lte->GetMapLayer()),
              (std::vector<std::string>{"MessageID", "LTEServCI", "Cell_ID", "EARFCN_DL", "PBCH_RSRP", "Longitude",
                                        "Latitude", "CUST_LABEL", "CellIndex", "Shape"}));
    EXPECT_EQ(PointsOf(*lte, "CellIndex"), (std::map<int, Point>{{1, {"-100", "1"}}}));
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

}  // namespace
