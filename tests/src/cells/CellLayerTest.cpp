// Cell layers of a real map window fed by the host's cell subjects from the project database:
// what is drawn and what is told, lookups by identity, the site radius and the colours.
#include "../../molib/ShapefileTestSupport.h"
#include "basekit/util/Palette.h"
#include "cells/SectorShape.h"
#include "drivetest/CIELayer.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolManager.h"
#include "molib/data/shapefile/BackgroundSetWrite.h"
#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "support/CellLayerFixture.h"
#include "support/DriveTestLayerSupport.h"
#include "tools/CMoToolSelect.h"

#include <QApplication>
#include <QByteArray>

#include <cerrno>
#include <sys/stat.h>

using CellLayerTest = CellLayerFixture;

TEST_F(CellLayerTest, DrawsTheCellsItCanAndTellsOnceWhatItLeftOut)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "S1,东站_1,101,1,10055,12,1,1,121.47,31.23,0,65\n"
               "S1,东站_2,102,1,10055,13,1,1,121.47,31.23,360,65\n"  // 360 is north
               "S2,O'Hare,103,1,10063,14,1,1,121.48,31.23,-255,360\n"  // omni, no azimuth
               "S3,bad_az,104,1,10063,15,1,1,121.49,31.23,361,65\n"
               "S3,neg_az,105,1,10063,16,1,1,121.49,31.23,-1,65\n"
               "S4,no_carrier,106,1,10071,17,0,1,121.50,31.23,0,65\n"
               "S4,index_over,107,1,10071,18,2,3,121.50,31.23,0,65\n"
               "S5,no_place,108,1,10071,19,1,1,,,0,65\n"
               "S6,default_bw,109,1,10071,20,1,1,121.51,31.23,0,0\n"
               "S7,narrow_bw,110,1,10071,21,1,1,121.52,31.23,0,3\n",
           CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Features(layer), 5);  // the narrow beam's cell stands without a shape
    // The shapefile has the table's columns, then the label column.
    EXPECT_EQ(layer->GetMapLayer().GetRecords().GetFields().Item("CUST_LABEL").GetName(), CString("CUST_LABEL"));
    ASSERT_EQ(boxes.size(), 1u);
    for (const char* told :
         {"已显示 5 个小区", "经纬度无效，未显示：1 个", "方位角不在 0～360 度之间，未显示：2 个",
          "载频数或载频序号无效，未显示：2 个", "按 60 度显示：1 个", "波瓣宽度小于 4 度，扇区无法显示：1 个"})
        EXPECT_NE(boxes[0].Find(told), -1) << told;
    EXPECT_GE(layer->FindCellIndex(103, -255), 0);
    EXPECT_EQ(layer->FindCellIndex(104, -255), -255);
}

TEST_F(CellLayerTest, ATableWithoutPlacementColumnsDrawsNothingAndSaysWhy)
{
    Import("SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Longitude,Latitude\nS1,C1,101,1,10055,12,121.47,31.23\n",
           CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Features(layer), 0);
    ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(CellLayerTest, LooksCellsUpByTheIdentityOfTheirNetwork)
{
    Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
               "G1,G1_1,501,5000,60,7,GSM900,1,1,121.47,31.23,0,65\n"
               "G2,G2_1,501,5001,62,7,GSM900,1,1,121.50,31.23,0,65\n",
           CellSchema::kGsmCellTable, 2);
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,0,65\n"
               "T2,T2_1,102,4001,10055,12,1,1,121.49,31.23,0,65\n",
           CellSchema::kCellTable, 1);
    CCellLayer* gsm = Show("地图窗口-Network-Cell_GSM", 2);
    CCellLayer* td = Show("地图窗口-Network-Cell", 1);
    ASSERT_TRUE(gsm && td);
    EXPECT_NEAR(gsm->GetCellShape(501, 5001).GetX(), 121.50, 1e-3);
    EXPECT_NEAR(gsm->GetCellShape(501, 5000).GetX(), 121.47, 1e-3);
    EXPECT_TRUE(gsm->GetCellShape(501, 5002).IsEmpty());
    EXPECT_NE(gsm->FindCellIndex(501, 5000), gsm->FindCellIndex(501, 5001));
    // Without GSM's area codes the cell of the CI is found whatever LAC is asked for.
    EXPECT_NEAR(td->GetCellShape(102, 4000).GetX(), 121.49, 1e-3);
    EXPECT_NEAR(td->FindCellShape(102, -255).GetExtent().GetLeft(), 121.49, 1e-3);
    EXPECT_TRUE(td->FindCellShape(999, -255).IsEmpty());
    // The cells under a point: of the first visible cell layer by map order that has any there.
    const moLib::CMoPoint inside = td->GetCellShape(101, -255);
    const std::vector<CellKey> hit = view->GetMapMgr().GetCellsAtPoint(inside.GetX(), inside.GetY());
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0].first, 101);
}

TEST_F(CellLayerTest, ANewSiteRadiusRedrawsEveryCellAndRemembersIt)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,90,65\n"
               "T1,T1_2,102,4000,10055,13,1,1,121.47,31.23,270,65\n",
           CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    const int before = layer->GetBSRadius();
    const double width = Width(layer->FindCellShape(101, -255));
    ASSERT_TRUE(layer->SetBSRadius(before * 2));
    EXPECT_EQ(layer->GetBSRadius(), before * 2);
    EXPECT_EQ(g_project->GetMapLayerSettingByName(layer->GetLayerName())->GetBSRadius(), before * 2.0);
    // The shapes handed out before are not handed out again.
    EXPECT_NEAR(Width(layer->FindCellShape(101, -255)),
                (width + 10 * sector::kDegreesPerMetre) * 2 - 10 * sector::kDegreesPerMetre, width * 0.05);
    EXPECT_EQ(Features(layer), 2);

    // A radius that draws nothing is refused with a message; the cells stay as they were.
    boxes.clear();
    EXPECT_FALSE(layer->SetBSRadius(0));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(layer->GetBSRadius(), before * 2);
    EXPECT_EQ(Features(layer), 2);
}

TEST_F(CellLayerTest, ColoursOneClassPerValueInTextOrder)
{
    Import(std::string("SiteName,CellName,CI,LAC,MNC,BCCH,BSIC,Band") + kPlacement +
               "G1,G1_1,501,5000,1,70,7,GSM900,1,1,121.47,31.23,0,65\n"
               "G2,G2_1,502,5000,0,62,7,GSM900,1,1,121.50,31.23,0,65\n"
               "G3,G3_1,503,5000,1,62,7,GSM900,1,1,121.52,31.23,0,65\n",
           CellSchema::kGsmCellTable, 2);
    CCellLayer* layer = Show("地图窗口-Network-Cell_GSM", 2);
    ASSERT_NE(layer, nullptr);
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(layer->GetLayerName());
    ASSERT_NE(setting, nullptr);
    struct Case {
        const char* field;
        std::vector<LegendEntry> legend;
    };
    const Case cases[] = {
        {"MNC", {{"0", 0xFFFFFF}, {"1", 0xFFFFFF}}},  // every network code white on GSM
        {"BCCH", {{"62", static_cast<int>(GetNextColor(2))}, {"70", static_cast<int>(GetNextColor(3))}}},
    };
    for (const Case& c : cases) {
        setting->SetRenderType(RENDER_BY_COLOR);
        setting->SetColorRenderName(g_project->GetMapNameByIEName(c.field).IsEmpty()
                                        ? CString(c.field)
                                        : g_project->GetMapNameByIEName(c.field));
        view->GetMapMgr().RemoveAllLineCell();
        layer->Update(subjects.back().get());
        std::vector<LegendEntry> legend;
        layer->GetColorLegend(legend);
        ASSERT_EQ(legend.size(), c.legend.size()) << c.field;
        for (std::size_t i = 0; i < legend.size(); ++i) {
            EXPECT_EQ(legend[i].text, c.legend[i].text) << c.field;
            EXPECT_EQ(legend[i].value, c.legend[i].value) << c.field;
        }
    }
}

TEST_F(CellLayerTest, AReloadForgetsTheShapesItHandedOut)
{
    const std::string header = std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement;
    Import(header + "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,0,65\n", CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->FindCellShape(102, -255).IsEmpty());
    Import(header + "T2,T2_1,102,4000,10055,13,1,1,121.49,31.23,0,65\n", CellSchema::kCellTable, 1);
    ISubject* cells = subjects.back().get();
    ASSERT_TRUE(CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, cells, 1, ""));
    cells->Notify();
    EXPECT_EQ(Features(layer), 2);
    EXPECT_NEAR(layer->FindCellShape(102, -255).GetExtent().GetLeft(), 121.49, 1e-3);
}

// A load stores each column as its field keeps it: a column without an IE of its name is read as
// the subject's text, a number in a numeric field (an empty cell -255), a text in a text field.
// The labels the layer's setting asks for are in the features and in the files after a load, as
// they are after applying the setting.
TEST_F(CellLayerTest, ALoadStoresColumnsAsTheirFieldsKeepThemAndLabelsAsTheSettingSays)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID,TAC,Tilt,PN") + kPlacement +
               "T1,T1_1,101,4000,10055,12,2147483647,3.25,-4,1,1,121.47,31.23,0,65\n"
               "T2,O'Hare,102,4000,10055,13,,,0,1,1,121.49,31.23,0,65\n"
               "T3,,103,4000,10055,14,17,0.1,12,0,1,121.49,31.23,0,65\n",  // left out
           CellSchema::kCellTable, 1);
    const CString name = "地图窗口-Network-Cell";
    CCellLayer* layer = Show(name, 1);
    ASSERT_NE(layer, nullptr);
    const struct {
        const char* field;
        std::vector<std::string> texts;
    } columns[] = {
        {"TAC", {"2147483647", "-255"}}, {"Tilt", {"3.25", "-255"}},       {"PN", {"-4", "0"}},
        {"SiteName", {"T1", "T2"}},      {"CellName", {"T1_1", "O'Hare"}},
    };
    for (const auto& c : columns)
        EXPECT_EQ(FieldTexts(layer->GetMapLayer(), c.field), c.texts) << c.field;
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    ASSERT_NE(setting, nullptr);
    struct Case {
        std::vector<CString> fields;
        BOOL detail;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{"CellParaID"}, FALSE, {"12 ", "13 "}},  // what a new cell layer is labelled by
        {{"CellName", "CI"}, TRUE, {"CellName:T1_1 CI:101 ", "CellName:O'Hare CI:102 "}},
        {{"NoSuchField"}, FALSE, {" ", " "}},
        {{}, FALSE, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.front());
        setting->SetCustomLabel(c.fields);
        setting->SetLabelInDetail(c.detail);
        subjects.back()->Notify();
        EXPECT_EQ(FieldTexts(layer->GetMapLayer(), "CUST_LABEL"), c.labels);
        // What another reader finds in the files (texts there lose their trailing blanks), once
        // they are written behind the picture.
        moLib::WaitForAllSetWrites();
        const QString info = RunOgrInfo((mapFolder + name + ".shp").GetString(), true);
        for (std::string label : c.labels) {
            label.erase(label.find_last_not_of(' ') + 1);
            EXPECT_TRUE(info.contains(QString::fromStdString("CUST_LABEL (String) = " + label).trimmed()))
                << label << "\n"
                << info.toStdString();
        }
    }
}

namespace {

// The top of the outline of a record of the set, as read from the files.
double TopOnDisk(const CString& folder, const char* name, int record)
{
    moLib::CMoDataConnection connection;
    connection.CreateDispatch("MapObjects2.DataConnection");
    connection.SetDatabase(folder);
    connection.Connect();
    moLib::CMoMapLayer layer;
    layer.CreateDispatch("MapObjects2.MapLayer");
    layer.SetGeoDataset(connection.FindGeoDataset(name));
    if (layer.GetGeoDataset().IsEmpty())
        return -255.0;
    moLib::CMoRecordset records = layer.GetRecords();
    records.MoveFirst();
    for (int i = 0; i < record; ++i)
        records.MoveNext();
    return records.GetFields().Item("Shape").GetShape().GetExtent().GetTop();
}

ino_t FileNumber(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

QByteArray SetBytes(const QString& stem)
{
    QByteArray bytes;
    for (const char* ext : {".shp", ".shx", ".dbf"}) {
        QFile file(stem + ext);
        bytes += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }
    return bytes;
}

}  // namespace

// The cell-view producer names one edited cell: only its feature is written again, in place in
// the files (as a killed writer would leave them recoverable); a write that fails is told and
// leaves the files as they were. The host's current cell is centred on the map.
TEST_F(CellLayerTest, AnEditedCellIsRewrittenInPlaceAndTheCurrentCellIsCentred)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,0,65\n"
               "T2,T2_1,102,4000,10055,13,1,1,121.49,31.23,0,65\n",
           CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->FindCellShape(102, -255).GetExtent().GetBottom(), 31.23);  // points north
    const auto edit = [&](int azimuth) {
        ProjectDatabase::Open(g_project->GetDatabasePath().str())
            ->ExecuteFixed(("UPDATE tbl_Cell SET Azimuth = " + std::to_string(azimuth) + " WHERE CI = 102").c_str());
        const std::unique_ptr<ISubject> edited(CFactory::Instance()->CreateSubject(2));
        ASSERT_TRUE(CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, edited.get(), 1, "CI = 102"));
        edited->SetName("NetworkCellViewProducer");
        edited->SetChangeKind(1);
        layer->Update(edited.get());
    };
    const QString stem = QString::fromUtf8((mapFolder + "地图窗口-Network-Cell").GetString());
    const std::string shp = (stem + ".shp").toStdString();
    moLib::WaitForAllSetWrites();  // the files written behind the picture
    const ino_t before = FileNumber(shp);
    edit(180);
    EXPECT_EQ(Features(layer), 2);
    EXPECT_LT(layer->FindCellShape(102, -255).GetExtent().GetTop(), 31.23);  // now south
    EXPECT_GT(layer->FindCellShape(101, -255).GetExtent().GetBottom(), 31.23);
    EXPECT_EQ(FileNumber(shp), before) << "the set was replaced, not written in place";
    EXPECT_LT(TopOnDisk(mapFolder, "地图窗口-Network-Cell", 1), 31.23);
    EXPECT_GT(TopOnDisk(mapFolder, "地图窗口-Network-Cell", 0), 31.23);

    const QByteArray written = SetBytes(stem);
    boxes.clear();
    moLib::FailFileOperationsForTesting(0, ENOSPC);
    edit(0);
    moLib::FailFileOperationsForTesting(0, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Find("图层\"地图窗口-Network-"
                            "Cell\"的文件无法写入，原有文件保持不变，保存项目时不会记录该图层：\n磁盘空间不足："),
              0)
        << boxes[0];
    EXPECT_EQ(SetBytes(stem), written);
    EXPECT_FALSE(view->GetMapMgr().IsLayerWritten("地图窗口-Network-Cell"));

    ISubject* cells = subjects.back().get();
    ASSERT_TRUE(cells->LocateCell(layer->FindCellIndex(101, -255)));
    layer->UpdatePosition(cells);
    const moLib::CMoRectangle shown = view->GetMapPtr()->GetExtent();
    const moLib::CMoPoint centre = layer->GetCellShape(101, -255);
    EXPECT_NEAR((shown.GetLeft() + shown.GetRight()) / 2, centre.GetX(), 1e-6);
    EXPECT_NEAR((shown.GetBottom() + shown.GetTop()) / 2, centre.GetY(), 1e-6);
}

namespace {

// The current stream's IE layer, telling which cells were asked for the lines of their samples.
class LinesIELayer : public SampleLayerOf<CIELayer> {
public:
    using SampleLayerOf<CIELayer>::SampleLayerOf;
    void GetServedPointLines(int ci, int, std::vector<CellLineRecord>& lines) override
    {
        asked.push_back(ci);
        lines.push_back({});
    }
    std::vector<int> asked;
};

}  // namespace

// Selected cells have their lines asked for once each, then from the cache until the current
// stream's IE layer changes.
TEST_F(CellLayerTest, TheLinesOfSelectedCellsAreAskedForOnceAStream)
{
    Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
               "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,0,65\n"
               "T2,T2_1,102,4000,10055,13,1,1,121.49,31.23,0,65\n"
               "T3,T3_1,103,4000,10055,14,1,1,121.51,31.23,0,65\n",
           CellSchema::kCellTable, 1);
    CCellLayer* layer = Show("地图窗口-Network-Cell", 1);
    ASSERT_NE(layer, nullptr);
    CMapMgr& manager = view->GetMapMgr();
    const auto addIELayer = [&](const CString& name) {
        auto ie = std::make_unique<LinesIELayer>(view);
        EXPECT_TRUE(ie->SetLayerPathInMapFolder(name) && ie->CreateMapLayer());
        LinesIELayer* added = ie.get();
        manager.RegisterLayer(name, std::move(ie), MapLayerIE);
        return added;
    };
    LinesIELayer* first = addIELayer("地图窗口-S1-PCCPCH_RSCP");
    LinesIELayer* second = addIELayer("地图窗口-S2-PCCPCH_RSCP");
    manager.SetStreamName("S1");
    g_project->GetMapLayerSettingByName(layer->GetLayerName())->SetLayerSelected(TRUE);
    view->GetMapPtr()->GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE);
    ASSERT_TRUE(manager.SetSelectedRecords(layer->GetLayerName(), layer->GetMapLayer().GetRecords().GetDispatch()));

    // Each redraw of the tracking layer draws the lines of the visible cell layers.
    const auto redraw = [&] {
        view->RefreshTrackingLayer();
        QApplication::processEvents();
    };
    redraw();
    redraw();
    EXPECT_EQ(first->asked, (std::vector<int>{101, 102, 103}));
    manager.SetStreamName("S2");
    redraw();
    EXPECT_EQ(second->asked, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(first->asked.size(), 3u);
}
