// A layer's files and map layer: names checked before anything is made, creation that says why it
// failed and leaves what was stored, opening refused for incomplete or damaged sets, emptying,
// labels, legend tables, the stream's protocol, and observers that leave their subjects with
// their layer.
#include "support/LayerTestSupport.h"

#include "../../molib/ShapefileTestSupport.h"
#include "../../support/FileSizeLimit.h"
#include "../../support/SmallTmpfs.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/GeopaneSetting.h"
#include "feedsource/CServiceManager.h"
#include "frame/CMapFrame.h"
#include "listenkit/IObserver.h"
#include "mapctl/MapFilePath.h"
#include "mapmgr/CMapMgr.h"
#include "molib/core/Factory.h"
#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/geometry/CMoPoint.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <list>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Record = TableSubject::Record;

Record At(int id, const char* lon, const char* lat, const char* cell = "A", const char* rscp = "-80")
{
    return {id, {{"Longitude", lon}, {"Latitude", lat}, {"CellName", cell}, {"PCCPCH_RSCP", rscp}}};
}

// A layer whose loads make every feature again, as the drive-test layers' loads do.
class ReloadingLayer : public SampleLayer {
public:
    using SampleLayer::SampleLayer;
    void InitData(ISubject* subject) override { LoadSubjectPoints(subject, kMapDataCaption); }
};

class LayerFilesTest : public LayerWindowTest {
protected:
    void TearDown() override
    {
        moLib::FailFileOperationsForTesting(0, 0);
        moLib::Factory::ClearFailures();
        LayerWindowTest::TearDown();
    }
    // The files in the map folder.
    QStringList MapFiles() const
    {
        return QDir(QString::fromUtf8(mapFolder.GetString())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The records of the shapefile set at path, read from the files.
    static long RecordsOnDisk(const CString& path)
    {
        moLib::CMoDataConnection connection;
        connection.CreateDispatch("MapObjects2.DataConnection");
        connection.SetDatabase(GetFileDirectory(path));
        connection.Connect();
        moLib::CMoMapLayer layer;
        layer.CreateDispatch("MapObjects2.MapLayer");
        layer.SetGeoDataset(connection.FindGeoDataset(GetFileTitle(path)));
        return layer.GetGeoDataset().IsEmpty() ? -1 : layer.GetRecords().GetCount();
    }
    // A new layer at path whose loads make every feature again, as the drive-test layers' do,
    // kept by the window's layer manager as a shown parameter is; null when it could not be made.
    SampleLayer* ManagedLayer(const CString& path)
    {
        auto layer = std::make_unique<ReloadingLayer>(view);
        if (!layer->SetLayerPath(path) || !layer->CreateMapLayer())
            return nullptr;
        SampleLayer* kept = layer.get();
        view->GetMapMgr().RegisterLayer(kept->GetLayerName(), std::move(layer), MapLayerIE);
        return kept;
    }
    // A layer holding records, written and taken off the map again.
    CString StoredLayer(const char* name, int records)
    {
        SampleLayer* layer = MakeLayer(name);
        if (!layer)
            return {};
        std::vector<Record> rows;
        for (int i = 1; i <= records; ++i)
            rows.push_back(At(i, std::to_string(121.0 + i / 100.0).c_str(), "31.2"));
        TableSubject subject(rows);
        layer->Update(&subject);
        layer->RemoveFromMap();
        return layer->LayerPath();
    }
};

TEST_F(LayerFilesTest, NamesThatCannotNameFilesInTheMapFolderAreRefusedBeforeAnythingIsMade)
{
    const CString tooLong(std::string(240, 'n').c_str());
    struct Case {
        CString name;
        const char* problem;
    };
    const Case cases[] = {
        {"a/b", "图层名称不能包含路径分隔符（/ 或 \\）"},
        {"..\\up", "图层名称不能包含路径分隔符（/ 或 \\）"},
        {"..", "图层名称不能包含“..”"},
        {"up..", "图层名称不能包含“..”"},
        {"信号*", "图层名称不能包含通配符（* 或 ?）"},
        {"x?", "图层名称不能包含通配符（* 或 ?）"},
        {"", "图层名称为空"},
        {tooLong, "图层名称过长：在地图文件夹中最多 223 字节"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.GetString());
        boxes.clear();
        SampleLayer layer(view);
        EXPECT_FALSE(layer.SetLayerPathInMapFolder(c.name));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "图层名称\"" + c.name + "\"无效：" + c.problem);
        EXPECT_TRUE(layer.GetLayerName().IsEmpty());
        EXPECT_TRUE(layer.LayerPath().IsEmpty());
    }
    EXPECT_TRUE(MapFiles().isEmpty());
    SampleLayer layer(view);
    ASSERT_TRUE(layer.SetLayerPathInMapFolder("地图窗口-UE1-PCCPCH_RSCP"));
    EXPECT_EQ(layer.GetLayerName(), "地图窗口-UE1-PCCPCH_RSCP");
    EXPECT_EQ(layer.LayerPath(), mapFolder + "地图窗口-UE1-PCCPCH_RSCP.shp");
}

TEST_F(LayerFilesTest, APathIsTakenOnlyInAFolderThatExists)
{
    SampleLayer layer(view);
    ASSERT_TRUE(layer.SetLayerPath(mapFolder + "first.v2.shp"));
    EXPECT_EQ(layer.GetLayerName(), "first.v2");
    for (const CString& path : {mapFolder + "missing/second.shp", CString("second.shp")}) {
        EXPECT_FALSE(layer.SetLayerPath(path)) << path;
        EXPECT_EQ(layer.GetLayerName(), "first.v2");
        EXPECT_EQ(layer.LayerPath(), mapFolder + "first.v2.shp");
    }
}

TEST_F(LayerFilesTest, CreatingMakesTheWholeSetAndPutsTheLayerOnTheMapOnce)
{
    SampleLayer* layer = MakeLayer("made");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->IsInMap());
    // The mark of a new set stays until its first save has ended.
    EXPECT_EQ(MapFiles(), QStringList({"made.cpg", "made.dbf", "made.prj", "made.shp", "made.shx", "made.~new"}));
    const moLib::CMoTableDesc desc = layer->GetMapLayer().GetRecords().GetTableDesc();
    ASSERT_EQ(desc.GetFieldCount(), 5);
    for (short i = 0; i < 5; ++i)
        EXPECT_EQ(desc.GetFieldName(i), kSampleFields[i]);
    ASSERT_TRUE(layer->CreateMapLayer());  // made again: the old map layer makes way
    EXPECT_EQ(view->GetMapMgr().GetMapLayerNames(), std::vector<CString>({"made"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LayerFilesTest, AFailedCreationSaysWhyAndLeavesWhatWasStored)
{
    const CString path = StoredLayer("kept", 2);
    ASSERT_EQ(RecordsOnDisk(path), 2);
    const QStringList stored = MapFiles();
    const CString folder = GetFileDirectory(path);
    struct Case {
        const char* what;
        std::function<void()> cause;
        CString reason;
    };
    const Case cases[] = {
        {"a read-only folder", [] { moLib::FailFileOperationsForTesting(EACCES, 0); }, "地图文件夹不可写：" + folder},
        {"a read-only file system", [] { moLib::FailFileOperationsForTesting(EROFS, 0); },
         "地图文件夹不可写：" + folder},
        {"a full disk", [] { moLib::FailFileOperationsForTesting(0, ENOSPC); }, "磁盘空间不足：" + folder},
        {"no map layer object", [] { moLib::Factory::FailCreation("MapObjects2.MapLayer"); },
         "无法创建MapObjects2.MapLayer对象"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        SampleLayer layer(view);
        ASSERT_TRUE(layer.SetLayerPath(path));
        c.cause();
        EXPECT_FALSE(layer.CreateMapLayer());
        moLib::FailFileOperationsForTesting(0, 0);
        moLib::Factory::ClearFailures();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "执行创建图层\"kept\"失败！\n请检查图层名称是否有效！\n" + c.reason);
        EXPECT_FALSE(layer.IsInMap());
        EXPECT_EQ(MapFiles(), stored);
        EXPECT_EQ(RecordsOnDisk(path), 2);
    }
}

// A layer made again over a set keeps the old files whole until its first content replaces them:
// a process killed in between, or a first write that fails, leaves what was saved.
TEST_F(LayerFilesTest, ALayerMadeAgainKeepsTheOldFilesUntilItsFirstContentReplacesThem)
{
    const CString path = StoredLayer("kept", 2);
    const QStringList stored = MapFiles();
    SampleLayer layer(view);
    ASSERT_TRUE(layer.SetLayerPath(path));
    ASSERT_TRUE(layer.CreateMapLayer());
    EXPECT_EQ(layer.GetMapLayer().GetRecords().GetCount(), 0);
    EXPECT_EQ(MapFiles(), stored);
    EXPECT_EQ(RecordsOnDisk(path), 2);
    TableSubject subject({At(1, "121.3", "31.2")});
    layer.Update(&subject);
    EXPECT_EQ(RecordsOnDisk(path), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LayerFilesTest, AFolderGoneOrAFileSizeLimitFailsTheCreationForReal)
{
    const CString folder = mapFolder + "sub";
    ASSERT_TRUE(QDir().mkdir(QString::fromUtf8(folder.GetString())));
    SampleLayer gone(view);
    ASSERT_TRUE(gone.SetLayerPath(folder + "/gone.shp"));
    ASSERT_TRUE(QDir().rmdir(QString::fromUtf8(folder.GetString())));
    EXPECT_FALSE(gone.CreateMapLayer());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "执行创建图层\"gone\"失败！\n请检查图层名称是否有效！\n地图文件夹不存在：" + folder);

    // The files' headers alone pass the limit (permissions would not stop root).
    SampleLayer limited(view);
    ASSERT_TRUE(limited.SetLayerPath(mapFolder + "limited.shp"));
    EXPECT_FALSE([&] {
        const FileSizeLimit limit(50);
        return limited.CreateMapLayer();
    }());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].Find("\n" + mapFolder.Left(mapFolder.GetLength() - 1) + "：File too large") > 0) << boxes[1];
    EXPECT_TRUE(MapFiles().isEmpty());
}

// What writers that were killed left in a project's map folder goes when the folder is first
// asked for: the temporary files of a new layer's set that nothing will open again, a decided
// replacement (finished, not thrown away); a writer still at work keeps its files.
TEST_F(LayerFilesTest, TheMapFolderIsClearedOfWhatKilledWritersLeftWhenItIsFirstOpened)
{
    QTemporaryDir other;
    const QString map = other.path() + "/Map";
    ASSERT_TRUE(QDir().mkpath(map));
    const auto connect = [&](moLib::CMoDataConnection& connection) {
        ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
        connection.SetDatabase(map.toUtf8().constData());
        ASSERT_TRUE(connection.Connect());
    };
    moLib::CMoTableDesc desc;
    ASSERT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "ID");
    desc.SetFieldType(0, moLib::moLong);
    {
        moLib::CMoDataConnection connection;
        connect(connection);
        ASSERT_FALSE(connection.AddGeoDataset("Old", moLib::moShapeTypePoint, desc).IsEmpty());
    }
    // A writer that dies in the middle: a new set before its journal, a replacement after it.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        moLib::CMoDataConnection connection;
        connection.CreateDispatch("MapObjects2.DataConnection");
        connection.SetDatabase(map.toUtf8().constData());
        connection.Connect();
        moLib::StopSetReplacementAfterStepForTesting(0);
        (void)connection.AddGeoDataset("New", moLib::moShapeTypePoint, desc);
        moLib::StopSetReplacementAfterStepForTesting(1);
        // A set made again where one was replaces it with its first write.
        const moLib::CMoGeoDataset old = connection.AddGeoDataset("Old", moLib::moShapeTypePoint, desc);
        (void)old.GetData()->StopEditing();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    const QString dead = QString(".~wr%1-").arg(writer);
    ASSERT_EQ(QDir(map).entryList({"New" + dead + "*"}).size(), 5) << QDir(map).entryList().join(' ').toStdString();
    ASSERT_TRUE(QFile::exists(map + "/Old.~set"));
    const QString alive = map + QString("/Busy.~wr%1-0.shp").arg(::getppid());
    QFile busy(alive);
    ASSERT_TRUE(busy.open(QIODevice::WriteOnly));
    busy.close();

    g_project->Close();
    CString error;
    ASSERT_TRUE(g_project->Create(other.path().toUtf8().constData(), &error)) << error;
    EXPECT_EQ(CMapMgr::GetMapFolder(), CString(map.toUtf8().constData()) + "/");
    EXPECT_EQ(QDir(map).entryList({"*~*"}), QStringList{QFileInfo(alive).fileName()});
    EXPECT_EQ(RecordsOnDisk(CString(map.toUtf8().constData()) + "/Old.shp"), 0);
}

// A first save that never ended, its maker killed before the set's first content was written or
// that write failed, leaves the new set empty under its name; it goes when the folder is first
// asked for. What is not provably such a leftover stays: a set written since, one whose files
// were put there anew, one a saved window shows, a user's copy of an empty set, and a set whose
// maker is still at work.
TEST_F(LayerFilesTest, AnEmptySetAFirstSaveLeftGoesWhenTheFolderIsFirstOpenedAndNothingElse)
{
    QTemporaryDir other;
    const QString map = other.path() + "/Map";
    ASSERT_TRUE(QDir().mkpath(map));
    moLib::CMoTableDesc desc;
    ASSERT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "ID");
    desc.SetFieldType(0, moLib::moLong);
    const auto make = [&](const char* name) {
        moLib::CMoDataConnection connection;
        connection.CreateDispatch("MapObjects2.DataConnection");
        connection.SetDatabase(map.toUtf8().constData());
        connection.Connect();
        moLib::CMoMapLayer layer;
        layer.CreateDispatch("MapObjects2.MapLayer");
        layer.SetGeoDataset(connection.AddGeoDataset(name, moLib::moShapeTypePoint, desc));
        return layer;
    };
    const auto addPoint = [](moLib::CMoMapLayer& layer) {
        moLib::CMoRecordset records = layer.GetRecords();
        records.AddNew();
        records.GetFields().Item("ID").SetValue(1L);
        records.GetFields().Item("Shape").SetValue(moLib::CMoShape(moLib::CMoPoint::Make(121.0, 31.0)));
        records.Update();
    };
    const pid_t maker = ::fork();
    ASSERT_GE(maker, 0);
    if (maker == 0) {
        std::vector<moLib::CMoMapLayer> made;
        for (const char* name : {"Killed", "Failed", "Written", "Renewed", "Shown"})
            made.push_back(make(name));
        moLib::FailFileOperationsForTesting(0, ENOSPC);
        addPoint(made[1]);
        moLib::FailFileOperationsForTesting(0, 0);
        addPoint(made[2]);
        ::_exit(0);  // as a killed process: nothing lets go of its sets
    }
    int status = 0;
    ASSERT_EQ(::waitpid(maker, &status, 0), maker);
    ASSERT_EQ(QDir(map).entryList({"*.~new"}).size(), 4) << QDir(map).entryList().join(' ').toStdString();
    for (const char* extension : {".shp", ".shx", ".dbf", ".cpg", ".prj"}) {
        ASSERT_TRUE(QFile::copy(map + "/Killed" + extension, map + "/Users" + extension));
        const QString renewed = map + "/Renewed" + extension;
        ASSERT_TRUE(QFile::copy(renewed, renewed + ".copy") && QFile::remove(renewed) &&
                    QFile::rename(renewed + ".copy", renewed));
    }
    const moLib::CMoMapLayer mine = make("Mine");

    g_project->Close();
    CString error;
    ASSERT_TRUE(g_project->Create(other.path().toUtf8().constData(), &error)) << error;
    CMapLayerSetting shown("Shown", MapLayerIE);
    shown.SetFilePath((map + "/Shown.shp").toUtf8().constData());
    g_project->AddMapLayerSetting(shown);
    struct_GEOPANESETTING window;
    window.m_strName = "Map_1";
    window.m_lstLayerNames = {"Shown"};
    g_project->AddGeopane(window);
    ASSERT_TRUE(g_project->Save(&error)) << error;
    g_project->Close();
    ASSERT_TRUE(g_project->Open(other.path().toUtf8().constData(), &error)) << error;
    EXPECT_EQ(CMapMgr::GetMapFolder(), CString(map.toUtf8().constData()) + "/");

    const QStringList left = QDir(map).entryList(QDir::Files);
    for (const char* gone : {"Killed", "Failed"})
        EXPECT_EQ(QDir(map).entryList({QString(gone) + ".*"}), QStringList()) << gone;
    for (const char* kept : {"Written", "Renewed", "Shown", "Users", "Mine"})
        EXPECT_EQ(QDir(map).entryList({QString(kept) + ".*"}, QDir::Files).size(), kept == std::string("Mine") ? 6 : 5)
            << kept << ": " << left.join(' ').toStdString();
    EXPECT_EQ(RecordsOnDisk(CString(map.toUtf8().constData()) + "/Written.shp"), 1);
    EXPECT_EQ(QDir(map).entryList({"*~*"}), QStringList{"Mine.~new"}) << "the mark of a set whose maker is at work";
}

TEST_F(LayerFilesTest, OpeningRefusesAnIncompleteOrDamagedSet)
{
    const CString incomplete = StoredLayer("incomplete", 1);
    ASSERT_TRUE(QFile::remove(QString::fromUtf8((mapFolder + "incomplete.dbf").GetString())));
    const QString damaged = QString::fromStdString(
        CopySet(TestDataDir() + "/bad", "corrupt_too_long", QString::fromUtf8(mapFolder.GetString())));
    struct Case {
        CString path;
        const char* reason;
    };
    const Case cases[] = {
        {incomplete, "缺少.shp、.shx或.dbf文件"},
        {mapFolder + "nothing.shp", "缺少.shp、.shx或.dbf文件"},
        {damaged.toUtf8().constData(), "unable to find"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.GetString());
        boxes.clear();
        SampleLayer layer(view);
        ASSERT_TRUE(layer.SetLayerPath(c.path));
        EXPECT_FALSE(layer.OpenMapLayer(c.path));
        EXPECT_FALSE(layer.IsInMap());
        EXPECT_EQ(layer.LoadFlag(), 1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Find("图层文件\"" + c.path + "\"不完整或已损坏，无法打开：\n" + c.reason), 0) << boxes[0];
    }
}

TEST_F(LayerFilesTest, DeletingAllRecordsEmptiesTheFileAndTheIndexUnlessTheRecordsAreReadOnly)
{
    SampleLayer* layer = MakeLayer("emptied");
    ASSERT_NE(layer, nullptr);
    TableSubject subject({At(1, "121.1", "31.1"), At(2, "121.2", "31.2"), At(3, "121.3", "31.3")});
    layer->Update(&subject);
    ASSERT_TRUE(layer->DeleteAllRecords());
    EXPECT_EQ(layer->GetMapLayer().GetRecords().GetCount(), 0);
    EXPECT_EQ(RecordsOnDisk(layer->LayerPath()), 0);
    EXPECT_TRUE(layer->GetFeatureByKey(2).IsEmpty());
    EXPECT_EQ(layer->FirstPoint(), std::make_pair(-255.0, -255.0));
    EXPECT_EQ(layer->LastLocation(), std::make_pair(-255.0, -255.0));

    layer->Update(&subject);  // the first record is not taken for a repeat of the last one
    EXPECT_EQ(layer->GetMapLayer().GetRecords().GetCount(), 3);
    layer->GetMapLayer().ReleaseFiles();
    EXPECT_FALSE(layer->DeleteAllRecords());
    EXPECT_EQ(layer->GetMapLayer().GetRecords().GetCount(), 3);
    EXPECT_FALSE(layer->GetFeatureByKey(2).IsEmpty());
}

TEST_F(LayerFilesTest, LabelsJoinTheSettingsFieldsInDetailOrNot)
{
    SampleLayer* layer = MakeLayer("labels");
    ASSERT_NE(layer, nullptr);
    TableSubject subject({At(1, "121.1", "31.1", "A", "-75.5"), At(2, "121.2", "31.2", "B", "-80")});
    layer->Update(&subject);
    EXPECT_FALSE(layer->ApplyLabels()) << "no setting";
    CMapLayerSetting setting("labels", 0);
    setting.SetCustomLabel({"CellName", "PCCPCHRSCP", "NoSuchField"});
    struct Case {
        BOOL detail;
        std::vector<CString> labels;
    };
    const Case cases[] = {
        {TRUE, {"CellName:A PCCPCHRSCP:-75.5 NoSuchField: ", "CellName:B PCCPCHRSCP:-80 NoSuchField: "}},
        {FALSE, {"A -75.5  ", "B -80  "}},
    };
    for (const Case& c : cases) {
        setting.SetLabelInDetail(c.detail);
        g_project->AddMapLayerSetting(setting);
        ASSERT_TRUE(layer->ApplyLabels());
        std::vector<CString> labels;
        moLib::CMoRecordset records = layer->GetMapLayer().GetRecords();
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            labels.push_back(records.GetFields().Item("CUST_LABEL").GetValueAsString());
        EXPECT_EQ(labels, c.labels);
    }
    EXPECT_TRUE(layer->GetMapLayer().GetRecords().GetAutoFlush());
    layer->GetMapLayer().ReleaseFiles();
    EXPECT_FALSE(layer->ApplyLabels()) << "read-only records";
}

TEST_F(LayerFilesTest, LabelsFollowTheSettingAcrossReloadsAndSettingsWithoutFields)
{
    auto owned = std::make_unique<ReloadingLayer>(view);
    ASSERT_TRUE(owned->SetLayerPathInMapFolder("relabelled") && owned->CreateMapLayer());
    ReloadingLayer& layer = *owned;
    layers.push_back(std::move(owned));
    TableSubject subject({At(1, "121.1", "31.1", "A"), At(2, "121.2", "31.2", "B")});
    struct Step {
        bool reload;
        std::vector<CString> fields;
        std::vector<CString> labels;
    };
    const Step steps[] = {
        {true, {}, {"", ""}},
        {false, {"CellName"}, {"A ", "B "}},
        {false, {}, {"", ""}},
        {false, {"CellName"}, {"A ", "B "}},
        {true, {"CellName"}, {"A ", "B "}},
        {true, {}, {"", ""}},
        {false, {}, {"", ""}},
    };
    CMapLayerSetting setting("relabelled", 0);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        setting.SetCustomLabel(steps[i].fields);
        g_project->AddMapLayerSetting(setting);
        if (steps[i].reload)
            layer.Update(&subject);
        ASSERT_TRUE(layer.ApplyLabels());
        std::vector<CString> labels;
        moLib::CMoRecordset records = layer.GetMapLayer().GetRecords();
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            labels.push_back(records.GetFields().Item("CUST_LABEL").GetValueAsString());
        EXPECT_EQ(labels, steps[i].labels);
    }
}

// A reload on a full disk (a file size limit, for real): told once, the old files whole, the layer
// shown from memory. A layer never saved is left out of the saved window until a write goes
// through; one saved with the window stays in it with the files it kept, and the message says so.
TEST_F(LayerFilesTest, ALoadThatCannotBeWrittenIsToldKeepsTheOldFilesAndLeavesOnlyANewLayerOutOfTheWindow)
{
    struct Case {
        const char* name;
        bool savedBefore;
        const char* saving;
    };
    const Case cases[] = {
        {"new", false, "保存项目时不会记录该图层"},
        {"saved", true, "保存项目时该图层保留原有文件的内容"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        SampleLayer* layer = ManagedLayer(mapFolder + c.name + ".shp");
        ASSERT_NE(layer, nullptr);
        std::vector<Record> rows;
        const auto load = [&](int records) {
            while (static_cast<int>(rows.size()) < records)
                rows.push_back(At(static_cast<int>(rows.size()) + 1,
                                  std::to_string(121.0 + rows.size() / 1000.0).c_str(), "31.2"));
            TableSubject subject(rows);
            layer->Update(&subject);
        };
        const auto saved = [&] {
            dynamic_cast<CMapFrame*>(wrappers.back()->GetFrame())->SaveState();
            const std::list<CString>& names = g_project->GetGeopanes().back().m_lstLayerNames;
            return std::find(names.begin(), names.end(), CString(c.name)) != names.end();
        };
        load(2);
        const CString path = layer->LayerPath();
        ASSERT_EQ(RecordsOnDisk(path), 2);
        if (c.savedBefore) {
            ASSERT_TRUE(saved());
        }
        const QString dbf = QString::fromUtf8(path.Left(path.GetLength() - 4).GetString()) + ".dbf";
        {
            const FileSizeLimit limit(static_cast<rlim_t>(QFileInfo(dbf).size() + 1000));
            load(300);
            // The files are written behind the load: the limit holds until they are.
            EXPECT_FALSE(view->GetMapMgr().IsLayerWritten(c.name));
        }
        ASSERT_EQ(boxes.size(), 1u);
        const CString told = CString("图层\"") + c.name + "\"的文件无法写入，原有文件保持不变，" + c.saving + "：\n" +
                             GetFileDirectory(path) + "：File too large\n";
        EXPECT_EQ(boxes[0].Find(told), 0) << boxes[0];
        EXPECT_EQ(RecordsOnDisk(path), 2);
        EXPECT_EQ(layer->GetMapLayer().GetRecords().GetCount(), 300);
        EXPECT_FALSE(view->GetMapMgr().IsLayerWritten(c.name));
        EXPECT_EQ(saved(), c.savedBefore);
        EXPECT_EQ(RecordsOnDisk(path), 2);
        EXPECT_TRUE(QDir(QString::fromUtf8(mapFolder.GetString())).entryList({"*~*"}).isEmpty());

        load(300);  // the disk has room again
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(RecordsOnDisk(path), 300);
        EXPECT_TRUE(view->GetMapMgr().IsLayerWritten(c.name));
        EXPECT_TRUE(saved());
        ASSERT_TRUE(view->GetMapMgr().RemoveLayer(c.name, FALSE));
    }
}

// A shown layer draws at once and its files follow on a thread of their own; a full disk or a
// read-only folder that this write meets is told once, as soon as the write has failed, with no
// caller waiting for it. The old files stay whole and the layer is left out of the saved window.
TEST_F(LayerFilesTest, AWriteBehindTheLoadThatFailsIsToldOnceWhenItFailsAndKeepsTheOldFiles)
{
    struct Case {
        const char* what;
        bool readOnly;
        const char* reason;
    };
    // Room for the small set and its replacement, not for a set of 3,000 records (some 1 MB).
    const Case cases[] = {{"a full disk", false, "磁盘空间不足："}, {"a read-only folder", true, "地图文件夹不可写："}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const QString folder = projectDir.filePath(QString::fromUtf8(c.what).replace(' ', '-'));
        ASSERT_TRUE(QDir().mkpath(folder));
        SmallTmpfs disk(folder.toStdString(), 256 * 1024);
        if (!disk.IsMounted()) {
            GTEST_SKIP() << "mounting a tmpfs needs root";
        }
        SampleLayer* layer = ManagedLayer(CString(folder.toUtf8().constData()) + "/kept.shp");
        ASSERT_NE(layer, nullptr);
        const auto load = [&](int records) {
            std::vector<Record> rows;
            for (int i = 1; i <= records; ++i)
                rows.push_back(At(i, std::to_string(121.0 + i / 10000.0).c_str(), "31.2"));
            TableSubject subject(rows);
            layer->Update(&subject);
        };
        const auto saved = [&] {
            dynamic_cast<CMapFrame*>(wrappers.back()->GetFrame())->SaveState();
            const std::list<CString>& names = g_project->GetGeopanes().back().m_lstLayerNames;
            return std::find(names.begin(), names.end(), CString("kept")) != names.end();
        };
        const auto files = [&] {
            std::map<QString, QByteArray> contents;
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                QFile file(folder + "/" + name);
                contents[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
            }
            return contents;
        };
        load(2);
        ASSERT_TRUE(view->GetMapMgr().IsLayerWritten("kept"));
        ASSERT_TRUE(boxes.empty());
        const std::map<QString, QByteArray> stored = files();
        ASSERT_EQ(stored.size(), 5u);
        if (c.readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly());
        }

        load(3000);
        EXPECT_EQ(layer->GetMapLayer().GetRecords().GetCount(), 3000);  // drawn from the records at once
        QElapsedTimer waited;
        waited.start();
        while (boxes.empty() && waited.elapsed() < 30000) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(boxes.size(), 1u);
        const CString told = "图层\"kept\"的文件无法写入，原有文件保持不变，保存项目时不会记录该图层：\n" +
                             CString(c.reason) + folder.toUtf8().constData();
        EXPECT_EQ(boxes[0].Find(told), 0) << boxes[0];
        EXPECT_FALSE(view->GetMapMgr().IsLayerWritten("kept"));
        EXPECT_FALSE(saved());
        EXPECT_EQ(boxes.size(), 1u);  // told once
        EXPECT_EQ(files(), stored);
        ASSERT_TRUE(view->GetMapMgr().RemoveLayer("kept", FALSE));
        EXPECT_EQ(boxes.size(), 1u);
    }
}

TEST_F(LayerFilesTest, LegendTablesAnswerDefaultsAndNeverGrowBySetting)
{
    SampleLayer layer(view);
    EXPECT_EQ(layer.GetLegendColor("A"), 65535);
    EXPECT_EQ(layer.GetLegendSize("A"), 8);
    layer.AddLegendEntries();
    layer.SetLegendColor("A", 7);
    layer.SetLegendColor("C", 9);
    layer.SetLegendSize("A", 12);
    EXPECT_EQ(layer.GetLegendColor("A"), 7);
    EXPECT_EQ(layer.GetLegendColor("B"), 65280);
    EXPECT_EQ(layer.GetLegendColor("C"), 65535);
    std::vector<LegendEntry> colours{{"old", 1}};
    layer.GetColorLegend(colours);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].text, "A");
    EXPECT_EQ(colours[1].text, "B");
    std::vector<LegendEntry> sizes;
    layer.GetSizeLegend(sizes);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].value, 12);
    layer.ClearLegendTables();
    layer.GetColorLegend(colours);
    EXPECT_TRUE(colours.empty());
}

TEST_F(LayerFilesTest, TheProtocolComesFromTheLayersStreamOnceTheHostKnowsIt)
{
    const QString logPath = projectDir.path() + "/gsm.csv";
    std::ofstream(logPath.toStdString())
        << "#StreamName=UE1\n#Network=GSM\nMessageID,Longitude,Latitude\n1,121.1,31.1\n";
    static const CParameters table = MakeDefaultIETable();
    CServiceManager services(std::make_shared<ParametersColumnCatalog>(table), {});
    std::vector<LogIssue> issues;
    ASSERT_NE(services.OpenLog(logPath.toStdString(), issues), nullptr);
    SampleLayer layer(view);
    ASSERT_TRUE(layer.SetLayerPath(mapFolder + ConstructLayerName("地图窗口", "UE1", "RxLev", 0) + ".shp"));
    EXPECT_EQ(layer.GetProtocolType(), 0) << "no host yet";
    view->InitServiceMgr(&services);
    EXPECT_EQ(layer.GetProtocolType(), 2);
    view->InitServiceMgr(nullptr);
    EXPECT_EQ(layer.GetProtocolType(), 2) << "kept";
}

TEST_F(LayerFilesTest, ALayerAndItsSubjectsForgetEachOtherWhicheverGoesFirst)
{
    auto kept = std::make_unique<TableSubject>(std::vector<Record>{At(1, "121.1", "31.1")});
    {
        auto first = std::make_unique<TableSubject>(std::vector<Record>{At(1, "121.1", "31.1")});
        auto layer = std::make_unique<SampleLayer>(view);
        ASSERT_TRUE(layer->SetLayerPathInMapFolder("watched"));
        ASSERT_TRUE(layer->CreateMapLayer());
        IObserver* observer = layer->GetObserver();
        first->Attach(observer);
        kept->Attach(observer);
        first.reset();  // the subject goes first
        EXPECT_EQ(observer->GetSubjects(), std::vector<ISubject*>({kept.get()}));
        kept->Notify();
        EXPECT_EQ(layer->initDataCalls, 1);
        layer->RemoveFromMap();
    }  // then the layer, while kept still holds its observer
    EXPECT_TRUE(kept->GetObservers().empty());
    kept->Notify();  // reaches no freed observer (the sanitizer build would tell)
}

}  // namespace
