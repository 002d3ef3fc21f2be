/*
 * Generates small sample projects in a temporary folder and checks them through the bytes of their
 * files and the answers CDBMapper gives on the generated database. The fixture holds the options,
 * which a test adjusts before Make writes one project into its own subfolder. The mapper is opened
 * only after Make, because it takes the path of the database made there. The tests then compare
 * projects of equal and different seeds, set indexed look-ups against a plain scan, and look for
 * the relations and code groups that the sample is meant to contain.
 */
#include "make-project/SampleProject.h"
#include "forgeworks/mapper/CDBMapper.h"
#include "forgeworks/query/CQuerySubject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SampleProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process share the path, so TearDown has to empty it between
        // them.
        m_root = fs::temp_directory_path() / ("sample_" + std::to_string(::getpid()));
        m_options.sites = 12;
        m_options.messages = 300;
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Only the seed and the subfolder differ between calls; sites and messages stay as the test
    // last set them in m_options.
    SampleProjectResult Make(const std::string& name, std::uint64_t seed)
    {
        m_options.seed = seed;
        return SampleProject::Make((m_root / name).string(), m_options);
    }

    fs::path m_root;
    SampleProjectOptions m_options;
};

TEST_F(SampleProjectTest, TheSameSeedMakesTheSameFiles)
{
    const SampleProjectResult first = Make("a", 5);
    Make("b", 5);
    Make("c", 6);
    EXPECT_TRUE(first.problems.empty());
    EXPECT_EQ(first.cells, 12 * 9);
    ASSERT_EQ(first.logs.size(), 3u);
    for (const char* file : {"Logs/TD-SCDMA_Drive.csv", "Logs/GSM_Drive.csv", "Logs/LTE_Drive.csv",
                             "Data/cells_TD-SCDMA.csv", "Data/cells_GSM.csv", "Data/cells_LTE.csv"}) {
        const std::string a = ReadAll(m_root / "a" / file);
        // ReadAll gives an empty text for a file it can't open, so without this check two missing
        // files would pass as equal.
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, ReadAll(m_root / "b" / file)) << file;
        EXPECT_NE(a, ReadAll(m_root / "c" / file)) << file;
    }
}

// The mapper's indexed look-ups answer what a scan over every cell answers.
TEST_F(SampleProjectTest, MapperLookUpsAgreeWithAScanOfEveryCell)
{
    m_options.sites = 60;
    m_options.messages = 0;
    Make("a", 9);
    CDBMapper mapper((m_root / "a" / "Data" / "quorlog.mdb").string());
    for (CellFamily family : {CellFamily::TdLte, CellFamily::Gsm}) {
        const CellCatalog& catalog = mapper.Catalog();
        const auto& cells = catalog.Cells(family);
        ASSERT_FALSE(cells.empty());
        for (size_t i = 0; i < cells.size(); i += 7) {
            const CellParamRecord& target = cells[i].record;
            // The probes run along a line through the cell: probe 0 lies at -0.008 and +0.006
            // degrees of longitude and latitude, probe 2 on the cell itself, probe 4 at +0.008 and
            // -0.006. Away from the cell another one may be nearer, so the expected answer comes
            // from the scan and not from the target.
            for (int probe = 0; probe < 5; ++probe) {
                const double lon = target.Longitude + 0.004 * (probe - 2);
                const double lat = target.Latitude - 0.003 * (probe - 2);
                const CachedCell* expected = catalog.NearestByScan(family, lon, lat, target.Code, target.Channel);
                int lac = -1, ci = -1;
                const int found = family == CellFamily::Gsm
                                      ? mapper.FindNearestGsmCell(lon, lat, target.Code, target.Channel, lac, ci)
                                      : mapper.FindNearestCell(lon, lat, target.Code, target.Channel, lac, ci);
                ASSERT_EQ(found, 1);
                EXPECT_EQ(ci, expected->record.CI);
                EXPECT_EQ(lac, expected->record.LAC);
            }
            CellParamRecord byIdentity;
            const int found = family == CellFamily::Gsm ? mapper.GetGsmCellByCIAndLAC(target.CI, target.LAC, byIdentity)
                                                        : mapper.GetCellByCI(target.CI, byIdentity);
            ASSERT_EQ(found, 1);
            EXPECT_EQ(byIdentity, target);
        }
    }
    // The generated relations are all there, but for the three cells of one site in each network.
    EXPECT_TRUE(mapper.CheckTable("tbl_AdjCell"));
    EXPECT_TRUE(mapper.CheckTable("tbl_AdjCell_GSM"));
    for (const int protocol : {1, 2}) {
        CQuerySubject lonely;
        ASSERT_EQ(mapper.LoadLonelyCells(0, &lonely, protocol), 1);
        EXPECT_EQ(lonely.GetRecordTotal(), 3) << protocol;
    }
}
}  // namespace

namespace {

// The code plan of the sample: adjacent BCCHs among the GSM neighbours of TD-SCDMA cells, and the
// custom code groups on with a group table.
TEST_F(SampleProjectTest, TheSampleHasAdjacentGsmChannelsAndCustomCodeGroups)
{
    ASSERT_TRUE(Make("plan", 5).problems.empty());
    CDBMapper mapper((m_root / "plan" / "Data" / "quorlog.mdb").string());
    CQuerySubject pairs;
    ASSERT_EQ(mapper.LoadTDGSMNeighbourQuery(&pairs), 1);
    bool adjacent = false;
    double previousTd = -1;
    double previousBcch = -1;
    pairs.MoveFirst();
    // The comparison sees only consecutive records: the same ServCellCI with BCCH 50 and then 51
    // counts, but 51 before 50 doesn't.
    do {
        double td = 0;
        double bcch = 0;
        pairs.GetFieldValue("ServCellCI", td);
        pairs.GetFieldValue("BCCH", bcch);
        adjacent = adjacent || (td == previousTd && bcch == previousBcch + 1);
        previousTd = td;
        previousBcch = bcch;
    } while (pairs.MoveNext(1));
    EXPECT_TRUE(adjacent);
    int group = -255;
    EXPECT_EQ(mapper.GetCustomCPIGroup(13, group), 1);
    EXPECT_EQ(group, 1);
    // The search is for the exact text, including the single space after the colon.
    EXPECT_NE(ReadAll(m_root / "plan" / "project.json").find("\"customCodeGroup\": true"), std::string::npos);
}

}  // namespace
