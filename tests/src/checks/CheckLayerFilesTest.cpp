// What the check layers write and tell for a network with cells that cannot be drawn, held
// against the files and the messages that the check layers made of the same network before
// (tests/data/checks). What is made is left in the temporary folder's CheckLayerFilesTest, under
// the case's name, for a look when they differ.
#include "support/NeighbourChecksFixture.h"
#include "support/FileBytes.h"
#include "support/WrittenLayerFiles.h"

#include "afx/dialogs/DialogTesting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

class CheckLayerFilesTest : public NeighbourChecksFixture {
protected:
    // Besides the fixture's cells, on 101's channel and code near it: 109 with an azimuth of 361,
    // 110 without position, 111 without carriers, 112 with a word for its azimuth, 113 drawn.
    // 101 lists all five one way, 102 lists 109 too. GSM: 504 (BCCH 60) with a beam of 400, 505
    // (61) drawn and 506 (60) with an azimuth of 361, listed by 101 with 501 and 502; 110 lists
    // 501 and 504, and 999, which the cell table lacks, 503 twice.
    void SetUp() override
    {
        NeighbourChecksFixture::SetUp();
        Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
                   "T9,T9_1,109,4000,10055,12,1,1,121.475,31.235,361,65\n"
                   "T10,T10_1,110,4000,10055,12,1,1,,,0,65\n"
                   "T11,T11_1,111,4000,10055,12,0,1,121.465,31.235,90,65\n"
                   "T12,T12_1,112,4000,10055,12,1,1,121.475,31.225,0,65\n"
                   "T13,T13_1,113,4000,10055,12,1,1,121.465,31.225,180,65\n",
               CellSchema::kCellTable, 1);
        Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
                   "G4,G4_1,504,5000,60,7,GSM900,1,1,121.51,31.19,0,400\n"
                   "G5,G5_1,505,5000,61,8,GSM900,1,1,121.51,31.17,0,65\n"
                   "G6,G6_1,506,5000,60,9,GSM900,1,1,121.53,31.17,361,65\n",
               CellSchema::kGsmCellTable, 2);
        ProjectDatabase::Open(g_project->GetDatabasePath().str())
            ->ExecuteFixed("UPDATE tbl_Cell SET Azimuth = 'north' WHERE CI = 112");
        Relate(CellSchema::kAdjTable, 21, {{101, 109}, {101, 110}, {101, 111}, {101, 112}, {101, 113}, {102, 109}});
        Relate(CellSchema::kAdjTable, 31,
               {{101, 501},
                {101, 504},
                {101, 506},
                {101, 505},
                {101, 502},
                {110, 501},
                {110, 504},
                {999, 503},
                {999, 503}});
        ASSERT_NE(Show(kTdLayer, 1), nullptr);
        PutOnTop(kTdLayer);
        afx::testing::SetModalDriver([](CDialog& dialog) { afx::testing::PressButton(dialog, IDOK); });
        boxes.clear();
    }
    void TearDown() override
    {
        afx::testing::SetModalDriver({});
        NeighbourChecksFixture::TearDown();
    }
};

}  // namespace

TEST_F(CheckLayerFilesTest, WriteAndTellWhatTheyAlwaysHave)
{
    const struct {
        const char* name;
        MapLayerTypeEnum type;
        std::function<void(CMapMgr&)> run;
    } cases[] = {
        {"oneway", MapLayerUnilateralCellVerify, [](CMapMgr& m) { m.VerifyUnilateralNeighbours(); }},
        {"neighbours", MapLayerNeighbourCellQuery, [](CMapMgr& m) { m.QueryNeighbourCells(101, -255); }},
        {"samecode", MapLayerSameCodeQuery, [](CMapMgr& m) { m.QuerySameCode(); }},
        {"tdgsmquery", MapLayerTDGSMNeighbourCellQuery, [](CMapMgr& m) { m.QueryTDGSMNeighbourCells(); }},
        {"tdgsmverify", MapLayerTDGSMNeighbourCellVerify, [](CMapMgr& m) { m.VerifyTDGSMNeighbourCells(101); }},
    };
    const char* root = std::getenv("GEOPANE_TESTDATA");
    ASSERT_NE(root, nullptr);
    const std::string folder = ::testing::TempDir() + "CheckLayerFilesTest/";
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.run(Manager());
        CCellCheckLayer* layer = CheckLayer(c.type);
        ASSERT_NE(layer, nullptr);
        ExpectLayerFilesAsKept(WrittenLayerFiles(Manager(), layer->GetLayerName()), boxes,
                               std::string(root) + "/checks/" + c.name, folder + c.name);
    }
}
