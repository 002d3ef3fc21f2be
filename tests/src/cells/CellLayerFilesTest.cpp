// What a cell layer writes and draws for whole cell tables, sound and damaged, held against the
// files, the picture and the report that the cell layer made of the same tables before
// (tests/data/cells). What is made is left in the temporary folder's CellLayerFilesTest, under
// the case's name, for a look when they differ.
#include "mapctl/CMap1Ex.h"
#include "support/CellLayerFixture.h"
#include "support/FileBytes.h"
#include "support/WrittenLayerFiles.h"
#include "cells/MasterCellFiles.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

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

using CellLayerFilesTest = CellLayerFixture;

// The label of the layer's feature of a CI.
std::string FeatureLabel(CCellLayer* layer, int ci)
{
    CString filter;
    filter.Format("CI = %d", ci);
    moLib::CMoRecordset found = layer->GetMapLayer().SearchExpression(filter);
    found.MoveFirst();
    return found.GetEOF() ? std::string() : found.GetFields().Item("CUST_LABEL").GetValueAsString().str();
}

// The cell table of a case: a CSV imported into table in place of its rows (none without a
// table), then statements run on the project database.
struct FilesCase {
    const char* name;
    int protocol;
    const char* layer;
    const char* table;
    std::string csv;
    std::vector<const char*> statements;
};

}  // namespace

TEST_F(CellLayerFilesTest, WritesDrawsAndTellsWhatItAlwaysHas)
{
    const FilesCase cases[] = {
        {"td", 1, "地图窗口-Network-Cell", CellSchema::kCellTable, kTdHeader + GeneratedRows(20, false), {}},
        {"gsm",
         2,
         "地图窗口-Network-Cell_GSM",
         CellSchema::kGsmCellTable,
         kGsmHeader + GeneratedRows(12, true),
         {
             // Repeated identities: the same CI under another LAC is another GSM cell.
             "UPDATE tbl_Cell_GSM SET CI = 5, LAC = 4000 WHERE CI IN (6, 7)",
             "UPDATE tbl_Cell_GSM SET LAC = 4009 WHERE CI = 8",
         }},
        {"damaged",
         1,
         "地图窗口-Network-Cell",
         CellSchema::kCellTable,
         kTdHeader + GeneratedRows(12, false),
         {
             // Text in a number is told as a missing column, whose cells are left out.
             "UPDATE tbl_Cell SET Azimuth = 'north' WHERE CI = 2",
             "UPDATE tbl_Cell SET Azimuth = '45' WHERE CI = 3",  // a number as text
             "UPDATE tbl_Cell SET BeamWidth = 'wide' WHERE CI = 4",
             "UPDATE tbl_Cell SET Longitude = NULL, Latitude = NULL WHERE CI = 5",
             "UPDATE tbl_Cell SET Azimuth = 361 WHERE CI = 6",
             "UPDATE tbl_Cell SET Azimuth = -1 WHERE CI = 7",
             "UPDATE tbl_Cell SET CalCarrNum = 0 WHERE CI = 8",
             "UPDATE tbl_Cell SET CalCarrNum = 2, CalCarrIn = 3 WHERE CI = 9",
             "UPDATE tbl_Cell SET Longitude = 200 WHERE CI = 10",
             "UPDATE tbl_Cell SET LAC = NULL, MCC = 'x' WHERE CI = 11",
             "UPDATE tbl_Cell SET CI = 12 WHERE CI = 13",
             "UPDATE tbl_Cell SET CellName = NULL, UARFCN = 'x' WHERE CI = 14",
             "UPDATE tbl_Cell SET CalCarrIn = 'one' WHERE CI = 15",
         }},
        {"empty", 1, "地图窗口-Network-Cell", nullptr, "", {"DELETE FROM tbl_Cell"}},
    };
    const char* root = std::getenv("GEOPANE_TESTDATA");
    ASSERT_NE(root, nullptr);
    const std::string folder = ::testing::TempDir() + "CellLayerFilesTest/";
    std::filesystem::create_directories(folder);
    for (const FilesCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        if (c.table) {
            ProjectDatabase::Open(g_project->GetDatabasePath().str())
                ->ExecuteFixed(std::string("DELETE FROM ") + c.table);
            Import(c.csv, c.table, c.protocol);
        }
        const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(g_project->GetDatabasePath().str());
        for (const char* statement : c.statements)
            db->ExecuteFixed(statement);
        // The subjects read the table anew.
        CFactory::Instance()->SetProjectPath("");
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
        CCellLayer* layer = Show(c.layer, c.protocol);
        ASSERT_NE(layer, nullptr);
        if (const moLib::CMoRectangle full = view->GetMapPtr()->GetFullExtent(); !full.IsEmpty())
            view->GetMapPtr()->SetExtent(full);
        QApplication::processEvents();
        const std::vector<std::string> files = WrittenLayerFiles(view->GetMapMgr(), c.layer);
        QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string expected = std::string(root) + "/cells/" + c.name;
        const std::string made = folder + c.name;
        ExpectLayerFilesAsKept(files, boxes, expected, made);
        picture.save(QString::fromStdString(made + ".png"));
        EXPECT_TRUE(picture == QImage(QString::fromStdString(expected + ".png")).convertToFormat(QImage::Format_RGB32))
            << "the picture differs: " << made << ".png";
        view->GetMapMgr().RemoveLayer(c.layer, TRUE);
    }
}

// More cells than the layer adds at once, loaded again with labels: every cell gets the sector
// and the label of its own row, in memory and in the files.
TEST_F(CellLayerFilesTest, EachOfManyCellsGetsTheSectorAndLabelOfItsOwnRow)
{
    Import(kTdHeader + GeneratedRows(4000, false), CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(layer->GetLayerName());
    ASSERT_NE(setting, nullptr);
    setting->SetCustomLabel({CString("CellName")});
    setting->SetLabelInDetail(TRUE);
    ISubject* cells = subjects.back().get();
    layer->Update(cells);
    ASSERT_EQ(Features(layer), 12000);
    const std::vector<std::string> files = WrittenLayerFiles(view->GetMapMgr(), layer->GetLayerName());
    // 12,000 shapes of some 40 points each, and the label among each record's fields.
    EXPECT_GT(files[0].size(), 12000u * 400);
    EXPECT_NE(files[2].find("CellName:"), std::string::npos);
    int compared = 0;
    cells->MoveFirst();
    for (bool more = !cells->IsEmpty(); more; more = !cells->IsLastRecord() && cells->MoveNext()) {
        double v[7] = {};
        const char* columns[] = {"CI", "Azimuth", "Longitude", "Latitude", "BeamWidth", "CalCarrNum", "CalCarrIn"};
        for (std::size_t i = 0; i < std::size(columns); ++i)
            ASSERT_TRUE(cells->GetFieldValue(columns[i], v[i]));
        const moLib::PathData expected = CCellLayer::BuildSectorShape(v[1], v[2], v[3], v[4], layer->GetBSRadius(),
                                                                      static_cast<int>(v[5]), static_cast<int>(v[6]))
                                             .GetPathData();
        const moLib::CMoShape drawn = layer->FindCellShape(static_cast<int>(v[0]), -255);
        if (expected.IsEmpty())
            EXPECT_TRUE(drawn.IsEmpty()) << v[0];
        else
            ASSERT_TRUE(!drawn.IsEmpty() && drawn.AsPolygon().GetPathData() == expected) << v[0];
        EXPECT_EQ(FeatureLabel(layer, static_cast<int>(v[0])), "CellName:小区" + std::to_string(int(v[0])) + " ");
        ++compared;
    }
    EXPECT_EQ(compared, 12000);
}

// The layer's files are written behind the first picture: a copy of them made before that picture
// still holds the cells just loaded.
TEST_F(CellLayerFilesTest, TheMasterCopyHoldsTheCellsJustLoaded)
{
    Import(kTdHeader + GeneratedRows(5, false), CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    const CString shp = mapFolder + layer->GetLayerName() + ".shp";
    ASSERT_EQ(CopyToMasterCellFiles(shp, g_project->GetPath(), 1), CString());
    const std::string master = ReadFile(MasterCellShapefile(g_project->GetPath(), 1).str());
    EXPECT_EQ(master, WrittenLayerFiles(view->GetMapMgr(), layer->GetLayerName())[0]);
    EXPECT_GT(master.size(), 100u + 15 * 100);  // the header and 15 sectors
}
