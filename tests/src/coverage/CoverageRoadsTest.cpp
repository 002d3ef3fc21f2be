// The coverage analyses and the cell coverage zones by a stream's columns write what the record
// road writes, byte for byte: on a long drive over the project's cells (tested in several
// stretches at once) and on damaged streams.
#include "support/CoverageTestSupport.h"

#include "basekit/naming/LayerName.h"
#include "feedsource/stream/StreamRoad.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

struct Cell {
    const char* ci;
    const char* channel;
    const char* code;
};
// The fixture's TD-SCDMA cells; 106 stands nowhere.
constexpr Cell kCells[] = {{"101", "10055", "12"}, {"102", "10063", "20"}, {"103", "10071", "30"},
                           {"104", "10071", "40"}, {"105", "10090", "5"},  {"106", "10095", "6"},
                           {"111", "10080", "1"},  {"112", "10080", "2"},  {"113", "10080", "3"},
                           {"114", "10080", "4"}};

struct DriveCase {
    const char* what;
    std::string table;
};

class CoverageRoadsTest : public CoverageTest {
protected:
    // A drive of that many messages around the cells: serving and three neighbours of every kind of
    // cell at levels on both sides of every threshold, some identities left out (found by channel and
    // code), some levels missing or -255, places repeated and unusable.
    static std::string LongDrive(int messages)
    {
        std::uint32_t random = 12345;
        const auto next = [&](std::uint32_t below) {
            random = random * 1103515245u + 12345u;
            return (random >> 8) % below;
        };
        const auto level = [&] {
            const std::uint32_t kind = next(20);
            if (kind == 0)
                return std::string("-255");
            if (kind == 1)
                return std::string();
            return std::to_string(-50 - static_cast<int>(next(600)) / 10.0).substr(0, 6);
        };
        std::string rows = TdHeader();
        double lon = 121.45;
        double lat = 31.22;
        for (int id = 1; id <= messages; ++id) {
            if (id % 7 != 0) {
                lon = 121.38 + next(15000) * 1e-5;
                lat = 31.19 + next(7000) * 1e-5;
            }
            const Cell& serving = kCells[next(10)];
            std::vector<HeardNeighbour> heard;
            for (int i = 0; i < 3; ++i) {
                const Cell& cell = kCells[next(10)];
                heard.push_back({cell.channel, next(9) == 0 ? "" : cell.code, level()});
            }
            const double placedLon = id % 97 == 0 ? -255.0 : lon;
            rows +=
                Row(id, placedLon, lat, next(5) == 0 ? "" : serving.ci, serving.channel, serving.code, level(), heard);
        }
        return rows;
    }

    static std::vector<DriveCase> Drives()
    {
        const std::string header = TdHeader();
        const std::string row = Row(1, 121.401, 31.2, "101", "10055", "12", "-70",
                                    {{"10063", "20", "-65"}, {"10080", "2", "-80"}, {"10071", "30", "-75"}});
        std::string east = Row(4, 121.404, 31.2, "101", "10055", "12", "-73", {});
        east.replace(east.find("121.404000000"), 13, "east");
        // Without the neighbours' codes and the serving identity, and without any level.
        std::string noCodes = "MessageID,Longitude,Latitude,UARFCN,CellParameterID,PCCPCH_RSCP,NborUARFCN_0,"
                              "NborPCCPCHRSCP_0\n";
        std::string noLevels = "MessageID,Longitude,Latitude,CI,UARFCN,CellParameterID,NborUARFCN_0,"
                               "NborCellParameterID_0\n";
        for (int id = 1; id <= 50; ++id) {
            const std::string place = std::to_string(121.40 + id * 1e-3) + ",31.2" + std::to_string(id % 10);
            noCodes += std::to_string(id) + "," + place + ",10055,12," + std::to_string(-60 - id) + ",10080," +
                       std::to_string(-70 - id) + "\n";
            noLevels += std::to_string(id) + "," + place + ",101,10055,12,10080,2\n";
        }
        return {
            {"a long drive", LongDrive(48'000)},
            {"missing columns", noCodes},
            {"no level columns", noLevels},
            // Text where numbers belong: in a level, a position, a code and an identity.
            {"text in numbers", header + row +
                                    Row(2, 121.402, 31.2, "101", "10055", "12", "strong",
                                        {{"10063", "twenty", "-65"}, {"10080", "2", "weak"}}) +
                                    Row(3, 121.403, 31.2, "C101", "10055", "12", "-72", {}) + east +
                                    Row(5, 121.405, 31.2, "101", "10055", "12", "-74", {{"10063", "20", "-65"}})},
            {"an empty stream", header},
        };
    }

    void SetUp() override
    {
        CoverageTest::SetUp();
        ThresholdEdit t = Thresholds();
        t->nLevelThreshold = -90;
        t->nNoDomLevel = -95;
        t->nNoDomMinCells = 2;
        t->nNoDomMaxSpread = 12;
        t->nOverAngleLevel = -100;
        t->dOverAngle = 60.0;
        t->nOverDistLevel = -105;
        t->dOverDistance = 3000.0;
        t->nSingleCellLevel = -100;
        t->nSectorWidth = 30;
    }

    // Opens the log as it is, whatever the reader says of its rows.
    void OpenDamagedLog(const std::string& stream, const std::string& table)
    {
        const std::string path = projectDir.path().toStdString() + "/" + stream + ".csv";
        std::ofstream(path) << "#StreamName=" << stream << "\n#Network=TD-SCDMA\n#StreamType=1\n" << table;
        std::vector<LogIssue> issues;
        ASSERT_NE(services.OpenLog(path, issues), nullptr);
    }

    // The layer's .shp, .shx and .dbf as they are on disk.
    // The layer's files, once their write behind the picture has ended.
    std::vector<std::string> FilesOf(const CString& layer)
    {
        view->GetMapMgr().WaitForLayerFiles(layer);
        std::vector<std::string> files;
        const std::string stem = (CMapMgr::GetMapFolder() + layer).str();
        for (const char* extension : {".shp", ".shx", ".dbf"}) {
            std::ifstream file(stem + extension, std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return files;
    }
};

TEST_F(CoverageRoadsTest, EveryAnalysisWritesTheFilesOfTheRecordRoad)
{
    const MapLayerTypeEnum types[] = {MapLayerStrongestCellCoverage, MapLayerSecondCellCoverage,
                                      MapLayerValidCellCoverage,     MapLayerNoDominantCellCoverage,
                                      MapLayerOverAngleCoverage,     MapLayerOverDistanceCoverage,
                                      MapLayerSingleCellCoverage};
    for (const DriveCase& drive : Drives()) {
        SCOPED_TRACE(drive.what);
        for (const MapLayerTypeEnum type : types) {
            SCOPED_TRACE(type);
            std::vector<std::vector<std::string>> files;
            std::vector<long> points;
            for (const StreamRoad road : {StreamRoad::Columns, StreamRoad::Serial}) {
                services.SetStreamRoad(road);
                OpenDamagedLog("UE", drive.table);
                CCoverageLayer* layer =
                    type == MapLayerSingleCellCoverage ? RunForCell(type, "UE", 101, -255) : Run(type, "UE");
                ASSERT_NE(layer, nullptr);
                files.push_back(FilesOf(layer->GetLayerName()));
                points.push_back(layer->GetMapLayer().GetRecords().GetCount());
            }
            EXPECT_EQ(points[0], points[1]);
            if (drive.table.size() > 1'000'000) {
                EXPECT_GT(points[0], 100);
            }
            for (std::size_t file = 0; file < 3; ++file)
                EXPECT_TRUE(!files[0][file].empty() && files[0][file] == files[1][file]) << file;
        }
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

TEST_F(CoverageRoadsTest, TheZonesOfAllCellsAreTheSameOnBothRoads)
{
    const CString layer = ConstructLayerName("地图窗口", "", "", MapLayerAllCellCoverZone);
    int stream = 0;
    for (const DriveCase& drive : Drives()) {
        SCOPED_TRACE(drive.what);
        std::vector<std::vector<std::string>> files;
        for (const StreamRoad road : {StreamRoad::Columns, StreamRoad::Serial}) {
            // A stream of its own each time, whose samples are filed anew.
            const std::string name = "UE" + std::to_string(++stream);
            services.SetStreamRoad(road);
            OpenDamagedLog(name, drive.table);
            view->FollowActiveStream(name.c_str());
            view->OnMapToolsShowAllCellCoverZone();
            files.push_back(FilesOf(layer));
        }
        if (drive.table.size() > 1'000'000) {
            EXPECT_GT(files[0][0].size(), 1'000u);
        }
        for (std::size_t file = 0; file < 3; ++file)
            EXPECT_TRUE(!files[0][file].empty() && files[0][file] == files[1][file]) << file;
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().GetString();
}

}  // namespace
