// The IE layer on real streams: its table by technology, which samples become points, the refusal
// of an undefined IE, its renderers and legend tables, and its lines to cells over a project
// database and a cell layer.
#include "support/MapMgrTestSupport.h"

#include "../../molib/ShapefileTestSupport.h"
#include "afx/window/Keyboard.h"
#include "basekit/SystemState.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/naming/LayerName.h"
#include "basekit/util/Palette.h"
#include "cells/CCellLayer.h"
#include "drivetest/CIELayer.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "listenkit/IObserver.h"
#include "mapctl/CMoToolManager.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "support/CellDatabaseFixture.h"
#include "support/WrittenLayerFiles.h"
#include "tools/CMoToolInfo.h"
#include "tools/CMoToolSelect.h"

#include <QTest>

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

namespace {

// Each test writes a log file, loads it through the services and has the view build the IE layer
// for one stream and one parameter. The results are read from the layer's recordset, its renderers
// and line lists, or from the shapefile on disk. Two sources supply the cells: the project
// database that SetUp fills knows all five, while a PointCellLayer decides which of them are
// drawn. The tests also change global settings and the system state, which TearDown puts back, so
// a change has to come before the load or call that reads it.
constexpr const char* kWindow = "地图窗口";

// Five TD-SCDMA cells in a row along 31.23, one channel and code each but for 101 and 102, which
// share the channel.
constexpr const char* kTdCells = "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,Sync_dl,Longitude,Latitude\n"
                                 "S1,C1,101,4000,10055,12,3,121.470,31.230\n"
                                 "S2,C2,102,4000,10055,20,3,121.480,31.230\n"
                                 "S3,C3,103,4000,10063,30,3,121.490,31.230\n"
                                 "S4,C4,104,4000,10071,40,3,121.500,31.230\n"
                                 "S5,C5,105,4000,10071,50,3,121.510,31.230\n";

// A TD-SCDMA cell layer that draws the cells of its map, each at the point given.
class PointCellLayer : public SampleLayerOf<CCellLayer> {
public:
    using SampleLayerOf<CCellLayer>::SampleLayerOf;

    // Only the CI is looked up. A cell missing from points gives an empty point, which is how a
    // test says that a cell is known but not drawn.
    moLib::CMoPoint GetCellShape(int ci, int) override
    {
        const auto found = points.find(ci);
        return found == points.end() ? moLib::CMoPoint()
                                     : moLib::CMoPoint::Make(found->second.first, found->second.second);
    }
    int GetProtocolType() override { return TDSCDMA; }

    // The key is the CI and the value is longitude and latitude. AddCells fills the map.
    std::map<int, std::pair<double, double>> points;
};

std::vector<CString> FieldNames(CMapLayerBase& layer)
{
    const moLib::CMoTableDesc table = layer.GetMapLayer().GetRecords().GetTableDesc();
    std::vector<CString> names;
    for (short i = 0; i < table.GetFieldCount(); ++i)
        names.push_back(table.GetFieldName(i));
    return names;
}

std::vector<long> MessageIdsOf(LPDISPATCH selection)
{
    std::vector<long> ids;
    moLib::CMoRecordset records(selection);
    // The field is fetched once and gives the value of whichever record the cursor is on, so it is
    // read again after each move. std::get throws if MessageID is not stored as a long.
    const moLib::CMoField id = records.GetFields().Item("MessageID");
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        ids.push_back(std::get<long>(id.GetValue()));
    return ids;
}

std::vector<long> MessageIds(CMapLayerBase& layer)
{
    return MessageIdsOf(layer.GetMapLayer().GetRecords().GetDispatch());
}

// OpenLog has to run before Show, which looks up the stream by name. The saved settings are
// members, so they are read when the fixture is constructed, before SetUp or a test changes
// anything.
class IELayerTest : public MapMgrTest {
protected:
    void SetUp() override
    {
        MapMgrTest::SetUp();
        g_eSysState = 1;  // logs loaded: the cells can be searched by channel and code
        const std::filesystem::path database = CFactory::DatabasePathOf(CString::FromQString(projectDir.path()));
        std::filesystem::create_directories(database.parent_path());
        {
            // The inner scope closes the database connection once the cells are imported, before
            // the factory is pointed at the project folder.
            const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(database.string());
            ImportCellText(*db, kTdCells, CellSchema::kCellTable, 1);
        }
        CFactory::Instance()->SetProjectPath(CString::FromQString(projectDir.path()));
        view->InitServiceMgr(&services);
    }
    void TearDown() override
    {
        // The view lets go of the services while they still exist, since they are a member of this
        // fixture. The base class is torn down last because the view is still needed here.
        view->InitServiceMgr(nullptr);
        CFactory::Instance()->SetProjectPath("");
        g_eSysState = m_savedState;
        g_systemConfig.SetLineInfo(m_savedLines);
        g_systemConfig.SetOtherOption(m_savedOptions);
        // The line switches are not saved beforehand, so they are set to fixed values. The last
        // one is the neighbour limit, which the tests change.
        g_systemConfig.SetLineSwitches(TRUE, TRUE, FALSE, TRUE, FALSE, 6);
        MapMgrTest::TearDown();
    }

    // Loads a log of one stream written from the text.
    void OpenLog(const std::string& stream, const std::string& network, const std::string& table)
    {
        const std::string path = projectDir.path().toStdString() + "/" + stream + ".csv";
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before OpenLog reads it. The file is named after the stream, so loading the same stream
        // again overwrites it.
        std::ofstream(path) << "#StreamName=" << stream << "\n#Network=" << network << "\n" << table;
        std::vector<LogIssue> issues;
        ASSERT_NE(services.OpenLog(path, issues), nullptr);
        ASSERT_TRUE(issues.empty()) << issues.front().message;
    }
    ISubject* SubjectOf(const std::string& stream)
    {
        // The stream has to be loaded already, as the result of the lookup is used without a
        // check.
        return services.GetDataStream(stream.c_str())->GetSubject(IDataStream::kStreamViewSubject);
    }
    // The host's road: the view's observer of the stream's IE layer, attached and told.
    CIELayer* Show(const std::string& stream, const CString& ie)
    {
        const CString name = ConstructLayerName(kWindow, stream.c_str(), ie, MapLayerIE);
        // Asking for the observer is what brings the layer into being. A refused parameter gives
        // no observer, and Show then returns null.
        IObserver* observer = view->GetObserver(name, MapLayerIE);
        if (!observer)
            return nullptr;
        ISubject* subject = SubjectOf(stream);
        subject->Attach(observer);
        // Only this observer is updated, not all those attached to the subject, so other layers of
        // the stream are not loaded again.
        observer->Update(subject);
        return dynamic_cast<CIELayer*>(Manager().GetLayer(name));
    }
    PointCellLayer* AddCells(const std::vector<int>& cis)
    {
        const CString name = "W-S-Cell";
        PointCellLayer* layer = AddLayer<PointCellLayer>(name, MapLayerCell);
        // The points follow the rows of kTdCells: cell 103 goes to 121.47 + 2 * 0.01 = 121.49.
        for (const int ci : cis)
            layer->points[ci] = {121.47 + (ci - 101) * 0.01, 31.23};
        Manager().EnsureLayerSetting(name, MapLayerCell);
        return layer;
    }
    // The select tool's selection of every feature of the layer, in a select mode.
    void SelectAll(CIELayer& layer, int mode)
    {
        // The typed null pointer only tells SelectTool which tool class is meant. The tool is made
        // current first and then fetched by its name to set the mode.
        view->GetMapPtr()->GetToolManager()->SelectTool(static_cast<CMoToolSelect*>(nullptr), TRUE);
        auto* tool = dynamic_cast<CMoToolSelect*>(
            view->GetMapPtr()->GetToolManager()->GetTool(CMoToolSelect::ToolName().GetString()));
        ASSERT_NE(tool, nullptr);
        tool->SetSelectMode(mode);
        ASSERT_TRUE(Manager().SetSelectedRecords(layer.GetLayerName(), layer.GetMapLayer().GetRecords().GetDispatch()));
    }
    void ShowsTheSamplesPlacedInRangeAndNotRepeated();
    static void SetClasses(const CString& ie, const std::vector<CSegment>& classes)
    {
        // The map needs pointers to segments that can be changed, so they point into a copy of the
        // classes. The copy must not grow once the first pointer is taken, or the pointers would
        // dangle. Keys count from 0 in the order given.
        std::vector<CSegment> copies = classes;
        std::map<int, CSegment*> segments;
        for (std::size_t i = 0; i < copies.size(); ++i)
            segments[static_cast<int>(i)] = &copies[i];
        g_project->GetIEByName(ie)->SetSegments(segments);
    }

    // The table stands before the services, which are built from it, because members are
    // initialised in the order of their declaration.
    CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};

private:
    int m_savedState = g_eSysState;
    struct_LineSetting m_savedLines = g_systemConfig.GetLineInfo();
    struct_OtherOption m_savedOptions = g_systemConfig.GetOtherOption();
};

TEST_F(IELayerTest, TheTableHoldsTheFixedFieldsOfTheTechnologyAndTheParameterOnce)
{
    struct Case {
        const char* stream;
        const char* network;
        const char* ie;
        std::vector<CString> fields;
    };
    // The field names of the table are not the names of the parameters: PCCPCH_RSCP becomes
    // PCCPCHRSCP and CellParameterID becomes CellParaID, both ten characters long, the most a
    // dBase field name can have. The parameter comes right after MessageID and is left out of the
    // fixed fields that follow. WCDMA shares the fixed fields of GSM.
    const std::vector<Case> cases = {
        {"UE_TD",
         "TD-SCDMA",
         "PCCPCH_RSCP",
         {"MessageID", "PCCPCHRSCP", "CI", "CellParaID", "UARFCN", "Longitude", "Latitude", "CUST_LABEL"}},
        // A parameter that is also a fixed field stands once, as the parameter.
        {"UE_TD2",
         "TD-SCDMA",
         "CellParameterID",
         {"MessageID", "CellParaID", "CI", "UARFCN", "PCCPCHRSCP", "Longitude", "Latitude", "CUST_LABEL"}},
        {"UE_GSM",
         "GSM",
         "RxLev_Sub",
         {"MessageID", "RxLevSub", "GSM_CI", "GSM_LAC", "BSIC", "BCCH", "RxLev", "Longitude", "Latitude",
          "CUST_LABEL"}},
        {"UE_W",
         "WCDMA",
         "RxLev",
         {"MessageID", "RxLev", "GSM_CI", "GSM_LAC", "BSIC", "BCCH", "RxLevSub", "Longitude", "Latitude",
          "CUST_LABEL"}},
        {"UE_LTE",
         "LTE",
         "PBCH_RSRP",
         {"MessageID", "PBCH_RSRP", "CI", "Cell_ID", "EARFCN_DL", "Longitude", "Latitude", "CUST_LABEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        // The log has no column but the parameter besides id and position, so the fixed fields
        // have to come from the technology and not from the columns.
        OpenLog(c.stream, c.network, std::string("MessageID,Longitude,Latitude,") + c.ie + "\n1,121.47,31.23,-70\n");
        CIELayer* layer = Show(c.stream, c.ie);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(FieldNames(*layer), c.fields);
        EXPECT_EQ(MessageIds(*layer), std::vector<long>{1});
    }
}

// Real-sized cell identities reach the shapefile exactly, and another reader finds the fields.
TEST_F(IELayerTest, TheShapefileHoldsRealSizedIdentitiesThatGdalReadsBack)
{
    // The identities are too large for a 32-bit float, whose steps are 16 wide at this size:
    // 168962068 and 168962069 would both become 168962064. Finding both numbers in the file shows
    // that they were kept as integers.
    OpenLog("UE_LTE", "LTE",
            "MessageID,Longitude,Latitude,CI,Cell_ID,EARFCN_DL,PBCH_RSRP\n"
            "1,121.470,31.23,168962068,301,38950,-85.5\n"
            "2,121.471,31.23,168962069,302,38950,-86\n");
    CIELayer* layer = Show("UE_LTE", "PBCH_RSRP");
    ASSERT_NE(layer, nullptr);
    view->GetMapMgr().WaitForLayerFiles(layer->GetLayerName());  // written behind the picture
    const QString info = RunOgrInfo((CMapMgr::GetMapFolder() + layer->GetLayerName() + ".shp").str(), true);
    for (const char* expected :
         {"CI: Integer", "Cell_ID: Integer", "EARFCN_DL: Integer", "PBCH_RSRP: Real", "CUST_LABEL: String (254.0)",
          "CI (Integer) = 168962068", "CI (Integer) = 168962069", "PBCH_RSRP (Real) = -85.5"})
        EXPECT_TRUE(info.contains(expected)) << expected << "\n" << info.toStdString();
}

// Values the log holds as 32-bit floats reach the tip and the layer's shapefile as the log wrote
// them, without the float's binary noise (-82.6, not -82.59999847).
TEST_F(IELayerTest, FloatValuesReachTheTipAndTheShapefileAsTheLogWroteThem)
{
    const std::vector<std::string> written = {"-82.6",   "-71.4",   "0.1",  "123456.7", "-0.000015",
                                              "2.5e-20", "3.4e+15", "-120", "7"};
    std::string table = "MessageID,Longitude,Latitude,PBCH_RSRP\n";
    // Sample i + 1 lies at 121.47 + 0.001 * i, so each value has its own place and none is dropped
    // as a repeat. The tip loop below works out the same places.
    for (std::size_t i = 0; i < written.size(); ++i)
        table += std::to_string(i + 1) + "," + std::to_string(121.47 + 0.001 * i) + ",31.23," + written[i] + "\n";
    OpenLog("UE_LTE", "LTE", table);
    // Every value in the parameter's range.
    CIEItem* rsrp = g_project->GetIEByName("PBCH_RSRP");
    ASSERT_NE(rsrp, nullptr);
    // The range is widened before Show, because samples are tested against it while the layer
    // loads, and a value such as 3.4e+15 has to pass.
    rsrp->m_dMin = -1e38;
    rsrp->m_dMax = 1e38;
    CIELayer* layer = Show("UE_LTE", "PBCH_RSRP");
    ASSERT_NE(layer, nullptr);
    // from_chars ignores the locale and gives the double nearest to the text, which allows exact
    // comparison below.
    const auto number = [](std::string_view text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };

    // The shapefile read back from its files: each number with the field's six decimals.
    moLib::CMoDataConnection connection;
    // A connection of its own opens the shapefile by name, so the values come from the files and
    // not from the records of the shown layer.
    ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(CMapMgr::GetMapFolder());
    ASSERT_TRUE(connection.Connect());
    moLib::CMoMapLayer stored;
    ASSERT_TRUE(stored.CreateDispatch("MapObjects2.MapLayer"));
    stored.SetGeoDataset(connection.FindGeoDataset(layer->GetLayerName()));
    moLib::CMoRecordset records = stored.GetRecords();
    std::size_t row = 0;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext(), ++row) {
        // This check keeps the index into written within bounds if the file holds more rows than
        // expected.
        ASSERT_LT(row, written.size());
        char fixed[64];
        // The expected number goes through the same six decimals as the field: -82.6 stays -82.6,
        // while 2.5e-20 becomes 0.000000 and is expected as 0.
        const auto end =
            std::to_chars(fixed, fixed + sizeof fixed, number(written[row]), std::chars_format::fixed, 6).ptr;
        EXPECT_EQ(std::get<double>(records.GetFields().Item("PBCH_RSRP").GetValue()), number({fixed, end}))
            << written[row];
    }
    EXPECT_EQ(row, written.size());

    // The tip of the identify tool over each sample.
    moLib::CMap1Ex* map = view->GetMapPtr();
    // Nine samples span 121.470 to 121.478, and the extent runs from 121.469 to 121.479, so even
    // the outer ones lie inside the map.
    map->SetExtent(moLib::CMoRectangle::Make(121.469, 31.225, 121.470 + 0.001 * written.size(), 31.235));
    map->GetToolManager()->SelectTool<CMoToolInfo>(nullptr, TRUE);
    for (std::size_t i = 0; i < written.size(); ++i) {
        float x = 0, y = 0;
        // The mouse event takes the position within the map window, while the cursor position is
        // set in screen coordinates, hence the conversion of a copy.
        map->FromMapPoint(moLib::CMoPoint::Make(121.47 + 0.001 * i, 31.23), &x, &y);
        CPoint screen(static_cast<int>(x), static_cast<int>(y));
        map->ClientToScreen(&screen);
        afx::testing::SetCursorPosition(std::pair{screen.x, screen.y});
        // The tip is hidden first, since otherwise the tip of the sample before would end the wait
        // at once.
        view->GetTipWnd().ShowWindow(SW_HIDE);
        map->FireMouseMove(0, 0, static_cast<long>(x), static_cast<long>(y));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetTipWnd().IsWindowVisible(); }, 3000)) << written[i];
        char shortest[64];
        // Without a format, to_chars writes the shortest text that reads back as the same double
        // and picks the notation by length. So -0.000015, nine characters, is expected as
        // -1.5e-05, eight characters.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, number(written[i])).ptr;
        EXPECT_EQ(view->GetTipWnd().GetTipLines(),
                  std::vector<CString>{"PBCH_RSRP = " + CString(shortest, static_cast<int>(end - shortest))});
    }
    // The cursor override is removed so that it does not last into later tests.
    afx::testing::SetCursorPosition(std::nullopt);
}

// On both roads: by the stream's columns and record by record.
TEST_F(IELayerTest, SamplesBecomePointsWhenPlacedInRangeAndNotRepeated)
{
    for (const StreamRoad road : {StreamRoad::Columns, StreamRoad::Serial}) {
        SCOPED_TRACE(road == StreamRoad::Columns ? "columns" : "serial");
        // The road is chosen before the shared check opens the log, so the load that follows takes
        // it.
        services.SetStreamRoad(road);
        ShowsTheSamplesPlacedInRangeAndNotRepeated();
    }
}

// Samples 1, 5, 7 and 10 are expected in both passes. A place is a repeat only against the point
// before it, not against all earlier ones: 2 is dropped right after 1, while 10, back at the same
// place, is kept. The bounds belong to the range, so -120 and -20 pass and -120.5 and -19.5 do
// not.
void IELayerTest::ShowsTheSamplesPlacedInRangeAndNotRepeated()
{
    OpenLog("UE1", "TD-SCDMA",
            "MessageID,Longitude,Latitude,PCCPCH_RSCP\n"
            "1,121.470,31.230,-80\n"
            "2,121.470,31.230,-81\n"  // the same place again
            "3,121.471,31.230,\n"  // no value
            "4,-255,-255,-80\n"  // no position
            "5,121.472,31.230,-120\n"  // the minimum
            "6,121.473,31.230,-120.5\n"  // below it
            "7,121.474,31.230,-20\n"  // the maximum
            "8,121.475,31.230,-19.5\n"  // above it
            "9,121.476,31.230,-255\n"  // no value, marked
            "10,121.470,31.230,-70\n");  // back at the first place
    for (const int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        // The last option decides on sample 9 alone: with 1 its -255 is shown as a point, with 0
        // it is left out. Sample 3, which has no value at all, is dropped in both passes.
        g_systemConfig.SetOtherOption({0, 10, 1, shown});
        CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
        ASSERT_NE(layer, nullptr);
        const std::vector<long> expected = shown ? std::vector<long>{1, 5, 7, 9, 10} : std::vector<long>{1, 5, 7, 10};
        EXPECT_EQ(MessageIds(*layer), expected);
        EXPECT_TRUE(boxes.empty());
    }
}

// A stream long enough to be tested in stretches at once: places repeat in runs of two or three
// messages (so some run spans the end of a stretch), some values are out of range and some
// places unusable. Both roads give the same points, index them alike and write the same files.
TEST_F(IELayerTest, ALongStreamGivesTheSamePointsAndFilesOnBothRoads)
{
    std::string table = "MessageID,Longitude,Latitude,PCCPCH_RSCP\n";
    for (int i = 1; i <= 70'000; ++i) {
        // Integer division makes the runs: messages 5 and 6 give place 2, and 7, 8 and 9 give
        // place 3. The last message gives place 30000.
        const int place = i * 3 / 7;
        const std::string longitude = i % 997 == 0 ? "-255" : std::to_string(121.0 + 1e-5 * place);
        // Every eleventh value, -130, is below the minimum of -120, while the others run from -80
        // down to -119 and stay in range.
        const int value = i % 11 == 0 ? -130 : -80 - i % 40;
        table += std::to_string(i) + "," + longitude + ",31.23," + std::to_string(value) + "\n";
    }
    std::vector<std::vector<long>> points;
    std::vector<std::vector<std::tuple<int, double, double>>> indexed;
    std::vector<std::string> files;
    for (const StreamRoad road : {StreamRoad::Columns, StreamRoad::Serial}) {
        services.SetStreamRoad(road);
        OpenLog("UE1", "TD-SCDMA", table);
        CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
        ASSERT_NE(layer, nullptr);
        points.push_back(MessageIds(*layer));
        // The index is read entry by entry, with id and position, so a difference in order between
        // the roads would show as well as one in content.
        FeatureIndex& index = layer->GetFeatureIndex();
        indexed.emplace_back();
        for (std::size_t place = 0; place < index.GetCount(); ++place) {
            const FeatureIndex::Entry entry = index.At(place);
            indexed.back().emplace_back(entry.id, entry.x, entry.y);
        }
        for (std::string& file : WrittenLayerFiles(view->GetMapMgr(), layer->GetLayerName()))
            files.push_back(std::move(file));
    }
    // There are about 30,000 places, one point each at most per run, and some are lost to bad
    // values. The bounds keep two equally empty or unfiltered results from passing as equal.
    EXPECT_GT(points[0].size(), 20'000u);
    EXPECT_LT(points[0].size(), 40'000u);
    EXPECT_EQ(points[0], points[1]);
    EXPECT_EQ(indexed[0].size(), points[0].size());
    EXPECT_EQ(indexed[0], indexed[1]);
    // Each road adds three files, so those of the first are at 0 to 2 and those of the second at 3
    // to 5. Empty files do not count as equal.
    for (std::size_t file = 0; file < 3; ++file)
        EXPECT_TRUE(!files[file].empty() && files[file] == files[file + 3]) << file;
}

TEST_F(IELayerTest, AStreamWithoutUsablePositionsOrValuesGivesAnEmptyLayerAndSaysWhy)
{
    // The three records fail for different reasons: a marked position, no position and no value.
    // The layer is still created, with no points and one message.
    OpenLog("UE1", "TD-SCDMA", "MessageID,Longitude,Latitude,PCCPCH_RSCP\n1,-255,-255,-80\n2,,,-80\n3,121.47,31.23,\n");
    CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(MessageIds(*layer).empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("没有可显示的采样点"), -1);
}

TEST_F(IELayerTest, AParameterWithoutDefinitionIsRefusedWithAMessageAndNothingIsLost)
{
    // Mystery is a column of the log, so the stream has values for it. It is refused only because
    // the project has no definition.
    OpenLog("UE1", "TD-SCDMA", "MessageID,Longitude,Latitude,PCCPCH_RSCP,Mystery\n1,121.47,31.23,-80,3\n");
    EXPECT_EQ(Show("UE1", "Mystery"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("Mystery"), -1);
    EXPECT_NE(boxes[0].Find("没有定义"), -1);

    // A definition that goes between two loads leaves the shown samples alone.
    CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
    ASSERT_NE(layer, nullptr);
    // The table is rebuilt without the one parameter, since the layer must already be shown when
    // its definition goes.
    CParameters without;
    for (const CIEItem* item : g_project->GetParameters()->GetAllIEs()) {
        if (item->m_strName != "PCCPCH_RSCP")
            without.AddIE(*item);
    }
    g_project->SetTables(without, *g_project->GetEvents());
    // This load is refused and adds the second message. The point of the first load has to
    // survive, so the layer must not be emptied before the definition is found.
    layer->GetObserver()->Update(SubjectOf("UE1"));
    EXPECT_EQ(MessageIds(*layer), std::vector<long>{1});
    EXPECT_EQ(boxes.size(), 2u);
}

// The class-break renderer of a layer's group renderer.
moLib::CMoClassBreaksRenderer ClassBreaksOf(CIELayer& layer)
{
    // The class breaks are the first renderer in the group. Without a group an empty renderer is
    // returned, which callers can test with IsEmpty.
    const moLib::CMoGroupRenderer group(layer.GetMapLayer().GetRenderer());
    return group.IsEmpty() ? moLib::CMoClassBreaksRenderer() : moLib::CMoClassBreaksRenderer(group.Item(0));
}

TEST_F(IELayerTest, ClassBreaksGiveEachClassItsSymbolAlsoAfterARepeatedBoundAndWithoutClasses)
{
    struct Case {
        const char* name;
        std::vector<CSegment> classes;
        std::vector<double> breaks;
        // Colours of the symbols 0 to breaks; grey outside the classes.
        std::vector<COLORREF> colours;
    };
    constexpr COLORREF kGrey = 0xC0C0C0;
    // The breaks are the lower bounds and, at the end, the last upper bound plus 0.001: -40
    // becomes -39.999, so a sample of exactly -40 still falls in the last class. In the second
    // case the class from -110 to -100 ends where the one before it ends, so it adds no break and
    // its green is not used.
    const std::vector<Case> cases = {
        {"three classes",
         {{0, -120, -100, 0x0000FF}, {1, -100, -90, 0x00FF00}, {2, -90, -40, 0xFF0000}},
         {-120, -100, -90, -39.999},
         {kGrey, 0x0000FF, 0x00FF00, 0xFF0000, kGrey}},
        {"a repeated upper bound",
         {{0, -120, -100, 0x0000FF}, {1, -110, -100, 0x00FF00}, {2, -100, -90, 0xFF0000}},
         {-120, -100, -89.999},
         {kGrey, 0x0000FF, 0xFF0000, kGrey}},
        // Every sample takes the layer's own colour.
        {"no class", {}, {}, {0x123456}},
    };
    OpenLog("UE1", "TD-SCDMA", "MessageID,Longitude,Latitude,PCCPCH_RSCP\n1,121.47,31.23,-80\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClasses("PCCPCH_RSCP", c.classes);
        CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
        ASSERT_NE(layer, nullptr);
        // The setting is found by the layer's name, so the layer is shown first. InitRender then
        // builds the renderer again with the new colour.
        g_project->GetMapLayerSettingByName(layer->GetLayerName())->SetDefaultColor(0x123456);
        layer->InitRender();
        const moLib::CMoClassBreaksRenderer renderer = ClassBreaksOf(*layer);
        ASSERT_FALSE(renderer.IsEmpty());
        EXPECT_EQ(renderer.GetField(), CString("PCCPCHRSCP"));
        ASSERT_EQ(renderer.GetBreakCount(), static_cast<long>(c.breaks.size()));
        for (long i = 0; i < renderer.GetBreakCount(); ++i)
            EXPECT_NEAR(renderer.GetBreak(i), c.breaks[static_cast<std::size_t>(i)], 1e-9) << i;
        // There is one symbol more than there are breaks, so this loop includes the count itself.
        // With no breaks it still checks symbol 0, which then draws every sample.
        for (long i = 0; i <= renderer.GetBreakCount(); ++i) {
            EXPECT_EQ(renderer.GetSymbol(i).GetColor(), c.colours[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(renderer.GetSymbol(i).GetStyle(), moLib::moTrueTypeMarker);
        }
    }
}

TEST_F(IELayerTest, ClassBreaksBySizeAndOutsideTheClassesBlankWhenSwitchedOff)
{
    OpenLog("UE1", "TD-SCDMA", "MessageID,Longitude,Latitude,PCCPCH_RSCP\n1,121.47,31.23,-80\n");
    // The fifth value of a class is its symbol size. Rendering by size uses it and ignores the two
    // class colours.
    SetClasses("PCCPCH_RSCP", {{0, -120, -100, 0x0000FF, 4}, {1, -100, -40, 0x00FF00, 12}});
    g_systemConfig.SetOtherOption({0, 10, 1, 0});
    CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
    ASSERT_NE(layer, nullptr);
    g_project->GetMapLayerSettingByName(layer->GetLayerName())->SetRenderType(RENDER_BY_SIZE);
    layer->InitRender();
    const moLib::CMoClassBreaksRenderer renderer = ClassBreaksOf(*layer);
    ASSERT_EQ(renderer.GetBreakCount(), 3);
    EXPECT_EQ(renderer.GetSymbol(1).GetSize(), 4);
    EXPECT_EQ(renderer.GetSymbol(2).GetSize(), 12);
    EXPECT_EQ(renderer.GetSymbol(1).GetColor(), renderer.GetSymbol(2).GetColor()) << "one colour for all classes";
    // Three breaks give the symbols 0 to 3, and the first and last lie outside the classes.
    // Character 32 is the space, so samples there leave no mark on the map.
    for (const long outside : {0L, 3L}) {
        EXPECT_EQ(renderer.GetSymbol(outside).GetCharacterIndex(), 32);
        EXPECT_EQ(renderer.GetSymbol(outside).GetFont().face, "Times New Roman");
    }
}

TEST_F(IELayerTest, UniqueValuesAreListedInTextOrderAndEditedColoursLastUntilTheNextLoad)
{
    OpenLog("UE1", "TD-SCDMA",
            "MessageID,Longitude,Latitude,CellParameterID\n"
            "1,121.470,31.23,3\n2,121.471,31.23,12\n3,121.472,31.23,-255\n4,121.473,31.23,3\n");
    // The value type is set before Show, because the table of distinct values is made while the
    // layer loads.
    g_project->GetIEByName("CellParameterID")->m_nValueType = IE_VALUE_UNIQUE;
    CIELayer* layer = Show("UE1", "CellParameterID");
    ASSERT_NE(layer, nullptr);
    std::vector<LegendEntry> colours;
    layer->GetColorLegend(colours);
    // The values 3, 12, -255 and 3 give two entries: the repeat is merged and -255 is left out.
    // Compared as text, 12 comes before 3, and each entry takes the next colour by its place in
    // the list.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].text, CString("12"));
    EXPECT_EQ(colours[0].value, static_cast<int>(GetNextColor(0)));
    EXPECT_EQ(colours[1].text, CString("3"));
    EXPECT_EQ(colours[1].value, static_cast<int>(GetNextColor(1)));

    // The edited colour is kept in the legend table and reaches the map only when InitRender
    // builds the renderer again.
    layer->SetLegendColor("3", 0x123456);
    layer->InitRender();
    const moLib::CMoGroupRenderer group(layer->GetMapLayer().GetRenderer());
    const moLib::CMoValueMapRenderer values(group.Item(0));
    ASSERT_EQ(values.GetValueCount(), 2);
    EXPECT_EQ(values.GetValue(1), CString("3"));
    EXPECT_EQ(values.GetSymbol(1).GetColor(), 0x123456u);
    EXPECT_TRUE(values.GetUseDefault());
    EXPECT_EQ(values.GetDefaultSymbol().GetColor(), 0xC0C0C0u) << "-255 takes the default symbol";

    layer->GetObserver()->Update(SubjectOf("UE1"));
    layer->GetColorLegend(colours);
    EXPECT_EQ(colours[1].value, static_cast<int>(GetNextColor(1))) << "a load starts the table again";
}

// Two samples near cell 101, each hearing the four other cells.
constexpr const char* kTdSamples =
    "MessageID,Longitude,Latitude,CI,LAC,UARFCN,CellParameterID,PCCPCH_RSCP,WorkingCarrier,"
    "NborUARFCN_0,NborCellParameterID_0,NborPCCPCHRSCP_0,NborUARFCN_1,NborCellParameterID_1,NborPCCPCHRSCP_1,"
    "NborUARFCN_2,NborCellParameterID_2,NborPCCPCHRSCP_2,NborUARFCN_3,NborCellParameterID_3,NborPCCPCHRSCP_3\n"
    "1,121.471,31.231,101,4000,10055,12,-70,10055,10055,20,-85,10063,30,-60,10071,40,-95,10071,50,-255\n"
    "2,121.472,31.231,101,4000,10055,12,-90,10063,10055,20,-80,10063,30,-75,10071,40,-75,10071,50,-99\n";

TEST_F(IELayerTest, LinesGoToTheServingAndNeighbourCellsWithTheNeighbourLimitPerSample)
{
    AddCells({101, 102, 103, 104, 105});
    OpenLog("UE1", "TD-SCDMA", kTdSamples);
    CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
    ASSERT_NE(layer, nullptr);
    // The last switch limits the neighbours of each sample to three, which matters for the list
    // that DoSelect fills.
    g_systemConfig.SetLineSwitches(TRUE, TRUE, FALSE, TRUE, FALSE, 3);
    SelectAll(*layer, 2);
    layer->ClearLines();
    EXPECT_EQ(layer->DoSelect(), 1);

    const std::vector<CellLineRecord>& serving = layer->GetServingLineList();
    ASSERT_EQ(serving.size(), 2u);
    EXPECT_EQ(serving[0].dToX, 121.47);
    EXPECT_EQ(serving[0].strLabel, CString("-70"));
    EXPECT_NEAR(serving[0].dLength, CalDistance(serving[0].dFromX, serving[0].dFromY, 121.47, 31.23), 1e-6);
    // Sample 1 has its working carrier on the serving channel 10055, which sets the second flag.
    // Sample 2 works on 10063 while its serving channel is still 10055, so its flag is 0.
    EXPECT_EQ(std::make_pair(serving[0].nFirstFlag, serving[0].nSecondFlag), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(serving[1].nFirstFlag, serving[1].nSecondFlag), std::make_pair(1, 0))
        << "another working carrier";

    // Three of each sample's four neighbours, in their order.
    const std::vector<CellLineRecord>& neighbours = layer->GetNeighbourLineList();
    ASSERT_EQ(neighbours.size(), 6u);
    // Channel and code together lead to cells 102, 103 and 104 for both samples. Cells 104 and 105
    // share channel 10071, so the channel alone would not tell them apart.
    const std::vector<double> cellX = {121.48, 121.49, 121.50, 121.48, 121.49, 121.50};
    for (std::size_t i = 0; i < neighbours.size(); ++i)
        EXPECT_NEAR(neighbours[i].dToX, cellX[i], 1e-9) << i;
    EXPECT_EQ(neighbours[0].strLabel, CString("-85"));
    // Asked for directly, one sample gives all four neighbours in spite of the limit. The fourth
    // has a level of -255, which is labelled N/A.
    std::vector<CellLineRecord> all;
    layer->GetNeighbourLines(1, all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].strLabel, CString("N/A"));

    // The cell layer's questions: the samples cell 101 serves, those that hear cell 103.
    Manager().SetStreamName("UE1");
    std::vector<CellLineRecord> toSamples;
    // These lines run the other way, from the cell to the samples it serves, so they start at
    // 121.47 and end at the features.
    ASSERT_TRUE(Manager().GetStreamCellLines(101, 4000, toSamples));
    ASSERT_EQ(toSamples.size(), 2u);
    EXPECT_EQ(std::make_pair(toSamples[0].dFromX, toSamples[1].dToX),
              std::make_pair(121.47, layer->GetFeatureByKey(2).GetX()));
    ASSERT_TRUE(Manager().FindStreamCells(103, 4000, toSamples));
    EXPECT_EQ(toSamples.size(), 2u);
    // Cell 101 serves both samples but is not a neighbour of either. The call still succeeds, and
    // the two lines of the call before are gone from the vector.
    ASSERT_TRUE(Manager().FindStreamCells(101, 4000, toSamples));
    EXPECT_TRUE(toSamples.empty());
}

TEST_F(IELayerTest, TheBestCellIsChosenAmongTheCellsThatAreDrawn)
{
    // Sample 1 hears cell 103 stronger than its serving cell, but 103 is not drawn: the best
    // drawn cell is the serving one, not the strongest drawn neighbour, which is weaker.
    AddCells({101, 102, 104});
    OpenLog("UE1", "TD-SCDMA", kTdSamples);
    CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
    ASSERT_NE(layer, nullptr);
    // The third switch, off in the test above, is on here, and the limit of 6 is more than the
    // four neighbours of a sample.
    g_systemConfig.SetLineSwitches(TRUE, TRUE, TRUE, TRUE, FALSE, 6);
    std::vector<CellLineRecord> best;
    layer->GetBestCellLines(1, best);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].dToX, 121.47) << "the serving cell";

    // Sample 2: cell 103 (-75) is not drawn, cell 104 (-75) is; 102 (-80) is weaker.
    layer->GetBestCellLines(2, best);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_NEAR(best[0].dToX, 121.50, 1e-9);
    EXPECT_EQ(layer->GetBestCellKind(2), 0);
}

// All ten samples have the same serving cell. With a limit of 3, sample 1 starts a line, 2 to 4
// continue its run and 5 starts the next, which gives lines at 1, 5 and 9.
TEST_F(IELayerTest, NetworkWideLinesStartAgainAfterTheRunLimit)
{
    AddCells({101});
    std::string samples = "MessageID,Longitude,Latitude,CI,LAC,UARFCN,CellParameterID,PCCPCH_RSCP\n";
    // Sample 1 is placed at 121.471 with a level of -71.6, and sample 10 at 121.480 with -70.6.
    for (int i = 1; i <= 10; ++i)
        samples += std::to_string(i) + ",121.4" + std::to_string(70 + i) + ",31.231,101,4000,10055,12,-7" +
                   std::to_string(i % 10) + ".6\n";
    OpenLog("UE1", "TD-SCDMA", samples);
    CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
    ASSERT_NE(layer, nullptr);
    struct_LineSetting setting = g_systemConfig.GetLineInfo();
    setting.nNetLineRunLimit = 3;
    g_systemConfig.SetLineInfo(setting);
    // The one entry present beforehand shows that lines are appended, which is why the new ones
    // are read from index 1.
    std::vector<NetLineRecord> lines{NetLineRecord{}};
    layer->BuildFullNetLines(lines);
    ASSERT_EQ(lines.size(), 4u) << "appended to what the vector held";
    const std::vector<int> starts = {1, 5, 9};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const NetLineRecord& line = lines[i + 1];
        EXPECT_EQ(line.line.dFromX, layer->GetFeatureByKey(starts[i]).GetX()) << i;
        EXPECT_EQ(line.line.dToX, 121.47);
        // Sample 5 has -75.6 and gives -75, where rounding would give -76.
        EXPECT_EQ(line.nValue, -70 - starts[i] % 10) << "truncated toward zero";
        EXPECT_EQ(std::make_pair(line.line.nFirstFlag, line.line.nSecondFlag), std::make_pair(1, 1));
    }
}

TEST_F(IELayerTest, TheCurrentLayerFollowsTheHostsSampleAndReportsItsOwnSelectionBack)
{
    OpenLog("UE1", "TD-SCDMA", "MessageID,Longitude,Latitude,PCCPCH_RSCP\n1,121.47,31.23,-80\n2,121.48,31.23,-81\n");
    CIELayer* layer = Show("UE1", "PCCPCH_RSCP");
    ASSERT_NE(layer, nullptr);
    g_project->GetMapLayerSettingByName(layer->GetLayerName())->SetLayerSelected(TRUE);
    // This makes the select tool current in mode 0, and the selection itself is cleared again at
    // once. A selection found later must therefore come from the host's sample.
    SelectAll(*layer, 0);
    Manager().ClearLayerSelection(layer->GetLayerName());
    ISubject* subject = SubjectOf("UE1");

    // Not the current layer: the host's sample is not followed.
    Manager().SetCurLayerName("another");
    subject->SelectRecord(2, nullptr);
    int mode = -1;
    EXPECT_EQ(Manager().GetSelectedRecords(layer->GetLayerName(), &mode), nullptr);

    Manager().SetCurLayerName(layer->GetLayerName());
    subject->SelectRecord(2, nullptr);
    const LPDISPATCH followed = Manager().GetSelectedRecords(layer->GetLayerName(), &mode);
    ASSERT_NE(followed, nullptr);
    EXPECT_EQ(MessageIdsOf(followed), std::vector<long>{2});

    // The sample picked on the layer becomes the host's.
    ASSERT_TRUE(Manager().SetSelectedRecords(layer->GetLayerName(),
                                             layer->GetMapLayer().SearchExpression("MessageID = 1").GetDispatch()));
    // The stream name is cleared first, so finding UE1 afterwards shows that locating the sample
    // set it.
    Manager().SetStreamName("");
    EXPECT_EQ(layer->LocateByMessageID(0.0, 0.0), 1);
    EXPECT_EQ(subject->GetCurMessageID(), 1);
    EXPECT_EQ(Manager().GetStreamName(), CString("UE1"));
}

TEST_F(IELayerTest, NeighbourPrefixesAndServingFieldsFollowTheTechnology)
{
    OpenLog("UE_GSM", "GSM", "MessageID,Longitude,Latitude,RxLev\n1,121.47,31.23,-70\n");
    OpenLog("UE_TD", "TD-SCDMA", "MessageID,Longitude,Latitude,PCCPCH_RSCP\n1,121.47,31.23,-70\n");
    CIELayer* gsm = Show("UE_GSM", "RxLev");
    CIELayer* td = Show("UE_TD", "PCCPCH_RSCP");
    ASSERT_NE(gsm, nullptr);
    ASSERT_NE(td, nullptr);
    // A serving name gets the prefix Nbor and a trailing underscore, ready for the neighbour's
    // index. A name that is already a neighbour's loses only its index, so NborCR_Hyst_4 gives
    // NborCR_Hyst_, and without the prefix too it gives the serving name CR_Hyst.
    EXPECT_EQ(gsm->GetNeighbourFieldPrefix("RxLev"), CString("NborRxLev_"));
    EXPECT_EQ(gsm->GetNeighbourFieldPrefix("NborCR_Hyst_4"), CString("NborCR_Hyst_"));
    EXPECT_EQ(gsm->GetServingFieldName("NborCR_Hyst_4"), CString("CR_Hyst"));
    // A field without a neighbour counterpart gives an empty prefix, while as a serving field it
    // is returned unchanged.
    EXPECT_EQ(gsm->GetNeighbourFieldPrefix("RxLev_Sub"), CString());
    EXPECT_EQ(gsm->GetServingFieldName("RxLev_Sub"), CString("RxLev_Sub"));
    // The prefix follows the column names of the log, such as NborPCCPCHRSCP_0, which drop the
    // underscore inside the parameter's name.
    EXPECT_EQ(td->GetNeighbourFieldPrefix("PCCPCH_RSCP"), CString("NborPCCPCHRSCP_"));
    // The name is a neighbour's, but there is no serving field to match it on this layer, so the
    // result is empty.
    EXPECT_EQ(td->GetServingFieldName("NborISCP_2"), CString());
    EXPECT_EQ(td->GetNeighbourFieldPrefix("RxLev"), CString()) << "a GSM field on a TD-SCDMA layer";
}

}  // namespace
