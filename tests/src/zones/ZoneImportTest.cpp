// Zone import in a real map window, the dialogs driven as the user drives them: replacing and
// appending, clashes left or renamed (one case rule), names no zone can bear left out and told,
// the host's filters of replaced zones dropped, a source named like the zone file read from a copy that touches no file of the user,
// and the refusals that leave the zones as they were.
#include "../../support/TestFiles.h"
#include "support/LayerTestSupport.h"

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/DialogTesting.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "molib/geometry/PathData.h"
#include "zones/CImportZoneDialog.h"
#include "zones/CRenameZoneDialog.h"
#include "zones/CZoneConflictDialog.h"
#include "zones/CZoneLayer.h"

#include <QDir>
#include <QFile>

namespace {

moLib::CMoPolygon Square(double x)
{
    return moLib::CMoPolygon::Make(moLib::PathData({x, 0, x + 1, 0, x + 1, 1, x, 1}, {0}));
}

class ZoneImportTest : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        view->InitServiceMgr(&services);
        ASSERT_TRUE(view->CreateZoneLayer());
    }
    void TearDown() override
    {
        afx::testing::SetModalDriver(nullptr);
        view->InitServiceMgr(nullptr);
        LayerWindowTest::TearDown();
    }

    // A zone file at path holding the zones (name, left x), written and taken off the map again.
    void WriteZoneFile(const CString& path, const std::vector<std::pair<CString, double>>& zones)
    {
        CZoneLayer source(view);
        ASSERT_TRUE(source.SetLayerPath(path));
        ASSERT_TRUE(source.CreateMapLayer());
        for (const auto& [name, x] : zones)
            source.AddZone(name, Square(x));
        view->GetMapMgr().RemoveMapLayer(source.GetLayerName());
    }
    void AddExisting(const std::vector<std::pair<CString, double>>& zones)
    {
        for (const auto& [name, x] : zones)
            view->GetZoneLayer()->AddZone(name, Square(x));
    }
    // The zones by name with the left x of each.
    std::map<CString, double> Zones() const
    {
        std::map<CString, double> zones;
        for (const auto& [name, shape] : view->GetZoneLayer()->ReadZones())
            zones[name] = shape.AsPolygon().GetExtent().GetLeft();
        return zones;
    }
    // Runs the import command: the import dialog gets path and mode; the conflict dialog renames
    // the rows given (clash -> new name) and ends with OK unless told to cancel.
    void Import(const CString& path, int mode, std::map<CString, CString> renames = {}, bool cancelConflicts = false)
    {
        afx::testing::SetModalDriver([=, this](CDialog& dialog) {
            if (dialog.GetSafeHwnd() && dynamic_cast<CImportZoneDialog*>(&dialog)) {
                afx::testing::TypeText(dialog.GetDlgItem(3195), path);
                afx::testing::PressButton(dialog, mode == 0 ? 3197 : 3198);
                afx::testing::PressButton(dialog, IDOK);
            }
            else if (auto* conflicts = dynamic_cast<CZoneConflictDialog*>(&dialog)) {
                conflictsShown = true;
                CListCtrl* list = static_cast<CListCtrl*>(dialog.GetDlgItem(3199));
                for (int row = 0; row < list->GetItemCount(); ++row) {
                    const auto rename = renames.find(list->GetItemText(row, 0));
                    if (rename == renames.end())
                        continue;
                    pendingName = rename->second;
                    conflicts->RenameRow(row);
                }
                if (!cancelConflicts)
                    afx::testing::PressButton(dialog, IDOK);
            }
            else if (dynamic_cast<CRenameZoneDialog*>(&dialog)) {
                afx::testing::TypeText(dialog.GetDlgItem(3202), pendingName);
                afx::testing::PressButton(dialog, IDOK);
            }
        });
        view->OnMapToolsImportZone();
        afx::testing::SetModalDriver(nullptr);
    }
    CString SourcePath(const char* name) const { return CString::FromQString(projectDir.path()) + "/" + name; }

    const CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};
    bool conflictsShown = false;
    CString pendingName;
};

TEST_F(ZoneImportTest, ReplacingLeavesExactlyTheSourcesZonesAndDropsEveryOldFilter)
{
    AddExisting({{"A", 0}, {"B", 1}});
    services.AddZoneFilter("A", "f");
    services.AddZoneFilter("B", "g");
    const CString source = SourcePath("other.shp");
    WriteZoneFile(source, {{"A", 10}, {"C", 12}});
    Import(source, 0);
    EXPECT_EQ(Zones(), (std::map<CString, double>{{"A", 10}, {"C", 12}}));
    EXPECT_FALSE(services.IsZoneUsedByFilter("A"));
    EXPECT_FALSE(services.IsZoneUsedByFilter("B"));
    EXPECT_EQ(view->GetZoneListPtr()->GetCount(), 2);
    EXPECT_FALSE(view->GetMapMgr().IsLayerInMap("other")) << "the source left the map";
}

TEST_F(ZoneImportTest, AppendingResolvesClashesUnderOneCaseRule)
{
    const CString source = SourcePath("other.shp");
    WriteZoneFile(source, {{"a", 10}, {"Q'%_", 11}, {"new", 12}});
    struct Case {
        const char* what;
        std::map<CString, CString> renames;
        bool cancel;
        std::map<CString, double> expected;
        bool filterOfADropped;
    } cases[] = {
        {"clash left: the imported zone replaces the one differing only in case",
         {},
         false,
         {{"a", 10}, {"b", 1}, {"Q'%_", 11}, {"new", 12}},
         true},
        {"clash renamed: both stay",
         {{"a", "a2"}},
         false,
         {{"A", 0}, {"a2", 10}, {"b", 1}, {"Q'%_", 11}, {"new", 12}},
         false},
        {"dialog cancelled: nothing changes", {}, true, {{"A", 0}, {"b", 1}}, false},
    };
    for (const Case& c : cases) {
        view->GetZoneLayer()->ClearZones();
        AddExisting({{"A", 0}, {"b", 1}});
        services.AddZoneFilter("A", "f");
        conflictsShown = false;
        Import(source, 1, c.renames, c.cancel);
        EXPECT_TRUE(conflictsShown) << c.what;
        EXPECT_EQ(Zones(), c.expected) << c.what;
        EXPECT_EQ(services.IsZoneUsedByFilter("A") == 0, c.filterOfADropped) << c.what;
    }
}

TEST_F(ZoneImportTest, AppendingWithoutClashesAddsBehindAndDropsNoFilter)
{
    AddExisting({{"A", 0}});
    services.AddZoneFilter("A", "f");
    const CString source = SourcePath("other.shp");
    WriteZoneFile(source, {{"B", 10}});
    Import(source, 1);
    EXPECT_FALSE(conflictsShown);
    EXPECT_EQ(Zones(), (std::map<CString, double>{{"A", 0}, {"B", 10}}));
    EXPECT_TRUE(services.IsZoneUsedByFilter("A"));
}

TEST_F(ZoneImportTest, ASourceNamedLikeTheZoneFileIsReadFromACopyAndTheUsersFilesStay)
{
    ASSERT_TRUE(QDir(projectDir.path()).mkdir("elsewhere"));
    const CString folder = CString::FromQString(projectDir.path()) + "/elsewhere";
    // Made under another name: the view's zone layer has the title on the map.
    WriteZoneFile(folder + "/made.shp", {{"far", 20}});
    for (const QString& file : QDir(folder.ToQString()).entryList({QStringLiteral("made.*")}, QDir::Files))
        ASSERT_TRUE(QDir(folder.ToQString())
                        .rename(file, QString(file).replace(QStringLiteral("made"), QStringLiteral("ZoneLayer"))));
    // A set of the user's that an older import would have overwritten and deleted.
    for (const char* extension : {".shp", ".shx", ".dbf"})
        ASSERT_TRUE(
            QFile(QString::fromUtf8((folder + "/ZoneLayer_bak_0" + extension).GetString())).open(QIODevice::WriteOnly));
    const QStringList before = QDir(folder.ToQString()).entryList(QDir::Files, QDir::Name);
    Import(folder + "/ZoneLayer.shp", 0);
    EXPECT_EQ(Zones(), (std::map<CString, double>{{"far", 20}}));
    EXPECT_EQ(QDir(folder.ToQString()).entryList(QDir::Files, QDir::Name), before);
}

// Of the source's names, one the zone file cannot hold (here an emoji of a UTF-8 source) is left
// out and told, and of two that clash the later record's is kept: no two zones clash afterwards,
// and every name reads back as it was written.
TEST_F(ZoneImportTest, NamesThatCannotBeZoneNamesAreToldAndOfClashingOnesTheLastIsKept)
{
    const CString source = SourcePath("utf8.shp");
    WriteZoneFile(source, {{"a", 10}, {"XXXX", 11}, {"A", 12}, {"new", 13}});
    const QString dbf = QString::fromUtf8(SourcePath("utf8.dbf").GetString());
    QByteArray table = ReadTestFile(dbf);
    ASSERT_EQ(table.count("XXXX"), 1);
    table.replace("XXXX", "\xF0\x9F\x98\x80");
    ASSERT_TRUE(WriteTestFile(dbf, table));
    ASSERT_TRUE(WriteTestFile(QString::fromUtf8(SourcePath("utf8.cpg").GetString()), "UTF-8"));

    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        view->GetZoneLayer()->ClearZones();
        AddExisting({{"B", 0}});
        boxes.clear();
        Import(source, mode);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0],
                  "区域文件中有 1 "
                  "个区域的名称无法使用，这些区域没有导入：\n\xF0\x9F\x98\x80：名称中有区域文件无法保存的字符");
        std::map<CString, double> expected{{"A", 12}, {"new", 13}};
        if (mode == 1)
            expected["B"] = 0;
        EXPECT_EQ(Zones(), expected);
    }
}

TEST_F(ZoneImportTest, RefusedSourcesChangeNothing)
{
    AddExisting({{"A", 0}});
    // Another field besides the name.
    const CString twoFields = SourcePath("two.shp");
    {
        SampleLayer other(view);
        ASSERT_TRUE(other.SetLayerPath(twoFields));
        ASSERT_TRUE(other.CreateMapLayer());
        view->GetMapMgr().RemoveMapLayer("two");
    }
    boxes.clear();
    Import(twoFields, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "当前文件不是可导入的区域文件!");
    // The view's own zone file, and a source whose title is a layer on the map.
    Import(CMapMgr::GetMapFolder() + "ZoneLayer.shp", 0);
    const CString clash = SourcePath("地图层.shp");
    WriteZoneFile(clash, {{"X", 5}});
    MakeLayer("地图层");
    boxes.clear();
    Import(clash, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "存在同名图层,导入失败!");
    // A path that names no file keeps the dialog open.
    boxes.clear();
    Import(SourcePath("missing.shp"), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "文件路径无效");
    EXPECT_EQ(Zones(), (std::map<CString, double>{{"A", 0}}));
}

}  // namespace
