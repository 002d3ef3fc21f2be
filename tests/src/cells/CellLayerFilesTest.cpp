// What a cell layer writes and draws for whole cell tables, sound and damaged, held against the
// files, the picture and the report that the cell layer made of the same tables before
// (tests/data/cells). When they differ the files made are left in the test's temporary folder
// under the case's name, for a look.
#include "support/CellLayerFixture.h"
#include "support/WrittenLayerFiles.h"
#include "mapctl/CMap1Ex.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sites of three sectors on a grid, their values taken in turn from short lists so that every
// kind of sector comes up: omni and narrow beams, the default beam width, multi-carrier sites,
// every quarter of the compass.
std::string GeneratedRows(int sites, bool gsm)
{
    const int beams[] = {65, 90, 30, 360, 65, 120, 3, 0, 65, 45};
    std::ostringstream rows;
    for (int site = 0; site < sites; ++site) {
        const bool carriers = site % 5 == 0;
        for (int sector = 0; sector < 3; ++sector) {
            const int ci = site * 3 + sector + 1;
            rows << "站点" << site << ",小区" << ci << ',' << ci << ',' << 4000 + site / 7 << ',';
            if (gsm)
                rows << 60 + ci % 13 << ',' << ci % 64 << ",GSM900,";
            else
                rows << 10055 + 8 * (ci % 3) << ',' << ci % 128 << ',';
            char place[96];
            std::snprintf(place, sizeof place, "%d,%d,%.6f,%.6f,%d,%d\n", carriers ? 3 : 1, carriers ? sector + 1 : 1,
                          121.40 + (site % 10) * 0.0031 + site * 1e-6, 31.20 + (site / 10) * 0.0027,
                          carriers ? 0 : (site * 37 + sector * 120) % 360, beams[ci % 10]);
            rows << place;
        }
    }
    return rows.str();
}

const std::string kTdHeader = std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement;
const std::string kGsmHeader = std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement;

class CellLayerFilesTest : public CellLayerFixture {
protected:
    void Execute(const char* sql) { ProjectDatabase::Open(g_project->GetDatabasePath().str())->ExecuteFixed(sql); }
};

struct FilesCase {
    const char* name;
    int protocol;
    const char* layer;
    std::function<void(CellLayerFilesTest&)> fill;
};

}  // namespace

TEST_F(CellLayerFilesTest, WritesDrawsAndTellsWhatItAlwaysHas)
{
    const FilesCase cases[] = {
        {"td", 1, "地图窗口-Network-Cell",
         [](CellLayerFilesTest& t) { t.Import(kTdHeader + GeneratedRows(40, false), CellSchema::kCellTable, 1); }},
        {"gsm", 2, "地图窗口-Network-Cell_GSM",
         [](CellLayerFilesTest& t) {
             t.Import(kGsmHeader + GeneratedRows(30, true), CellSchema::kGsmCellTable, 2);
             // Repeated identities: the same CI under another LAC is another GSM cell.
             t.Execute("UPDATE tbl_Cell_GSM SET CI = 5, LAC = 4000 WHERE CI IN (6, 7)");
             t.Execute("UPDATE tbl_Cell_GSM SET LAC = 4009 WHERE CI = 8");
         }},
        {"damaged", 1, "地图窗口-Network-Cell",
         [](CellLayerFilesTest& t) {
             t.Execute("DELETE FROM tbl_Cell");
             t.Import(kTdHeader + GeneratedRows(12, false), CellSchema::kCellTable, 1);
             for (const char* damage : {
                      "UPDATE tbl_Cell SET Azimuth = 'north' WHERE CI = 2",  // text in a number
                      "UPDATE tbl_Cell SET Azimuth = '45' WHERE CI = 3",  // a number as text
                      "UPDATE tbl_Cell SET BeamWidth = 'wide' WHERE CI = 4",
                      "UPDATE tbl_Cell SET Longitude = NULL, Latitude = NULL WHERE CI = 5",
                      "UPDATE tbl_Cell SET Azimuth = 361 WHERE CI = 6",
                      "UPDATE tbl_Cell SET Azimuth = -1 WHERE CI = 7",
                      "UPDATE tbl_Cell SET CalCarrNum = 0 WHERE CI = 8",
                      "UPDATE tbl_Cell SET CalCarrNum = 2, CalCarrIn = 3 WHERE CI = 9",
                      "UPDATE tbl_Cell SET Longitude = 200 WHERE CI = 10",
                      "UPDATE tbl_Cell SET CI = NULL WHERE CI = 11",
                      "UPDATE tbl_Cell SET CI = 12 WHERE CI = 13",
                      "UPDATE tbl_Cell SET CellName = NULL, UARFCN = 'x' WHERE CI = 14",
                      "UPDATE tbl_Cell SET CalCarrIn = 'one' WHERE CI = 15",
                  })
                 t.Execute(damage);
         }},
        {"empty", 1, "地图窗口-Network-Cell", [](CellLayerFilesTest& t) { t.Execute("DELETE FROM tbl_Cell"); }},
        {"missing", 1, "地图窗口-Network-Cell",
         [](CellLayerFilesTest& t) {
             t.Execute("DROP TABLE IF EXISTS tbl_Cell");
             t.Execute("CREATE TABLE tbl_Cell (CellSynIndex INTEGER PRIMARY KEY, SiteName VARCHAR(64), CI INTEGER, "
                       "LAC INTEGER, Longitude DOUBLE, Latitude DOUBLE, BeamWidth INTEGER, CalCarrNum INTEGER, "
                       "CalCarrIn INTEGER)");
             t.Execute("INSERT INTO tbl_Cell (SiteName, CI, LAC, Longitude, Latitude, BeamWidth, CalCarrNum, "
                       "CalCarrIn) VALUES ('S1', 1, 1, 121.47, 31.23, 65, 1, 1), ('S2', 2, 1, 121.48, 31.23, 360, 1, 1)");
         }},
    };
    const char* root = std::getenv("GEOPANE_TESTDATA");
    ASSERT_NE(root, nullptr);
    for (const FilesCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.fill(*this);
        CCellLayer* layer = Show(c.layer, c.protocol);
        ASSERT_NE(layer, nullptr);
        view->GetMapPtr()->SetExtent(view->GetMapPtr()->GetFullExtent());
        QApplication::processEvents();
        const std::vector<std::string> files = WrittenLayerFiles(view->GetMapMgr(), c.layer);
        std::string told;
        for (const CString& box : boxes)
            told += box.str() + "\n";
        QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string expected = std::string(root) + "/cells/" + c.name;
        const std::string made = projectDir.path().toStdString() + "/" + c.name;
        const char* extensions[] = {".shp", ".shx", ".dbf"};
        for (std::size_t i = 0; i < 3; ++i) {
            WriteFile(made + extensions[i], files[i]);
            EXPECT_TRUE(files[i] == ReadFile(expected + extensions[i])) << extensions[i] << " differs: " << made;
        }
        WriteFile(made + ".txt", told);
        EXPECT_EQ(told, ReadFile(expected + ".txt"));
        picture.save(QString::fromStdString(made + ".png"));
        EXPECT_TRUE(picture == QImage(QString::fromStdString(expected + ".png")).convertToFormat(QImage::Format_RGB32))
            << "the picture differs: " << made << ".png";
        view->GetMapMgr().RemoveLayer(c.layer, TRUE);
    }
}
