/*
 * Projects are saved into a temporary folder and opened again through a second CProject, so the
 * values compared have been through project.json and not just through memory. The helpers build
 * one filled layer setting and one map window, and read or overwrite the project file as raw
 * bytes; several tests edit the saved text between Save and Open. When such an edit makes Open
 * fail, the message must name the file or the key, and the bytes on disk must stay as they were.
 * The last test works on the shared g_sysProject and puts its built-in tables back at the end.
 */
#include "afx/core/Utf8.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultEvents.h"
#include "basekit/project/DefaultIETable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace {

CString PathOf(const QTemporaryDir& dir)
{
    return CString::FromQString(dir.path());
}

std::string ReadAll(const CString& path)
{
    QFile file(path.ToQString());
    // EXPECT and not ASSERT, because a fatal gtest assertion needs a function returning void. If
    // the file cannot be opened, the test is marked as failed and goes on with an empty string.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

void WriteAll(const CString& path, const std::string& bytes)
{
    QFile file(path.ToQString());
    // A failure here leaves just this helper; the calling test runs on with the old file.
    // Truncating matters when the new text is shorter, since otherwise the tail of the saved JSON
    // would remain behind it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Builds equal settings on every call, so a test can compare a reopened setting with a fresh one
// by operator==. A member added to CMapLayerSetting is covered by the round trip only if it is
// given a value here that differs from its default.
CMapLayerSetting MakeSetting()
{
    CMapLayerSetting s("地图1-Stream A-PCCPCH_RSCP", 0);
    s.SetRenderType(RENDER_BY_COLOR);
    s.SetLayerVisibility(0);
    s.SetIsLabeled(1);
    s.SetLabelItemName("CUST_LABEL");
    s.SetCustomLabel({"CellParaID", "CI"});
    s.SetLabelInDetail(TRUE);
    // Works on a copy of the current font, so the fields not named here keep their values when the
    // copy is set back.
    LOGFONT font = s.GetLabelLogFont();
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "黑体");
    s.SetLabelLogFont(font);
    s.SetLabelColor(RGB(10, 20, 30));
    s.SetDefaultColor(RGB(1, 2, 3));
    s.SetDefaultSize(9);
    s.SetColorRenderName("PCCPCHRSCP");
    // 12.5 and -0.125 have exact binary forms, so the comparison after the trip through text does
    // not depend on rounding.
    s.SetOffsetX(12.5);
    s.SetOffsetY(-0.125);
    s.SetBSRadius(250.0);
    s.SetLayerIndex(3);
    // Lies outside the temporary project folder, so it must come back unchanged instead of being
    // stored relative to the project.
    s.SetFilePath("/data/p/Map/a.shp");
    s.SetModifyFlag(true);
    s.AddEvent("掉话", 6);
    return s;
}

struct_GEOPANESETTING MakeWindow()
{
    struct_GEOPANESETTING g;
    g.m_strName = "地图1";
    g.m_lstLayerNames = {"地图1-Stream A-PCCPCH_RSCP", "背景图"};
    // The rectangle carries the window's name as well, so both names have to match after reading.
    g.m_rcNormal.m_strName = g.m_strName;
    // Edges, not a size: 10 to 810 and 20 to 620 make a window of 800 by 600.
    g.m_rcNormal.m_dLeft = 10;
    g.m_rcNormal.m_dTop = 20;
    g.m_rcNormal.m_dRight = 810;
    g.m_rcNormal.m_dBottom = 620;
    g.m_nState = 3;
    g.m_bIsActiveView = true;
    return g;
}

TEST(Project, EverythingSurvivesSaveAndOpen)
{
    QTemporaryDir dir;
    CProject project;
    CString error;
    ASSERT_TRUE(project.Create(PathOf(dir), &error)) << error;
    EXPECT_TRUE(QDir(dir.path() + "/Data").exists());
    EXPECT_TRUE(QDir(dir.path() + "/Map").exists());

    project.AddMapLayerSetting(MakeSetting());
    project.AddGeopane(MakeWindow());
    project.AddGeopane(MakeWindow());  // saved twice: one record
    project.SetCustomCodeGroup(TRUE);
    CSegment only;
    only.m_dLower = -100;
    only.m_dUpper = -50;
    project.GetParameters()->SetIESegment("RxLev", {{0, &only}});
    project.SetEventBmpID("掉话", 42);
    // Set by hand so that the check after Save shows the flag being cleared, and not merely a flag
    // that was never raised.
    project.SetModifiedFlag();
    ASSERT_TRUE(project.Save(&error)) << error;
    EXPECT_FALSE(project.IsModified());

    // A separate object shares no state with the one that saved, so what it returns comes from the
    // file or from the tables a project starts with.
    CProject reopened;
    ASSERT_TRUE(reopened.Open(PathOf(dir), &error)) << error;
    const CMapLayerSetting* pSetting = reopened.GetMapLayerSettingByName("地图1-Stream A-PCCPCH_RSCP");
    ASSERT_NE(pSetting, nullptr);
    EXPECT_EQ(*pSetting, MakeSetting());
    ASSERT_EQ(reopened.GetGeopanes().size(), 1u);
    EXPECT_EQ(reopened.GetGeopanes().front(), MakeWindow());
    EXPECT_TRUE(reopened.IsCustomCodeGroup());
    EXPECT_EQ(reopened.GetIEByName("RxLev")->m_mapSegments.size(), 1u);
    EXPECT_EQ(reopened.GetEventBmpID("掉话"), 42);
    // Nothing above touched this entry: changing the segments of one IE must leave the ids of the
    // others in place.
    EXPECT_EQ(reopened.GetIEID("Longitude"), 2379);
}

TEST(Project, SavedWindowsAreStoredByTheirDescribedKeys)
{
    QTemporaryDir dir;
    CProject project;
    ASSERT_TRUE(project.Create(PathOf(dir), nullptr));
    project.AddGeopane(MakeWindow());
    ASSERT_TRUE(project.Save(nullptr));
    const std::string text = ReadAll(project.GetProjectFilePath());
    // The keys are searched with their quotes, so a word such as left inside a value or a longer
    // key does not count as a match.
    for (const char* key :
         {"\"NAME\"", "\"state\"", "\"IsActiveView\"", "\"left\"", "\"right\"", "\"top\"", "\"bottom\""})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    const struct_GEOPANESETTING window = MakeWindow();
    const auto& describe = window.m_describe.GetDescriptions();
    // Seven keys are looked for in the file, but the window itself describes three members: a
    // string, an int and a bool, in this order. The four edges are not in this list.
    ASSERT_EQ(describe.size(), 3u);
    EXPECT_EQ(describe[0].m_reference.m_strTypeName, "CString");
    EXPECT_EQ(describe[1].m_reference.m_strTypeName, "int");
    EXPECT_EQ(describe[2].m_reference.m_strTypeName, "bool");
}

TEST(Project, SettingPointersStayValidUntilRemoved)
{
    CProject project;
    project.AddMapLayerSetting(CMapLayerSetting("a", 3));
    CMapLayerSetting* pFirst = project.GetMapLayerSettingByName("a");
    // A hundred further settings would make a plain vector of settings reallocate and move its
    // elements. Callers hold on to the pointers, so the storage must keep each setting at its
    // address.
    for (int i = 0; i < 100; ++i)
        project.AddMapLayerSetting(CMapLayerSetting(CString(std::to_string(i)), 0));
    CMapLayerSetting again("a", 3);
    again.SetBSRadius(5);
    // Adding a setting under a name already present updates the stored one in place: the old
    // pointer stays valid and shows the new radius of 5.
    project.AddMapLayerSetting(again);
    EXPECT_EQ(project.GetMapLayerSettingByName("a"), pFirst);
    EXPECT_EQ(pFirst->GetBSRadius(), 5);
    EXPECT_TRUE(project.RemoveMapLayerSetting("a"));
    EXPECT_EQ(project.GetMapLayerSettingByName("a"), nullptr);
    // The name is gone by now, so the second removal finds nothing and reports it by its return
    // value.
    EXPECT_FALSE(project.RemoveMapLayerSetting("a"));
}

TEST(Project, DamagedFileIsReportedAndKept)
{
    QTemporaryDir dir;
    CProject good;
    ASSERT_TRUE(good.Create(PathOf(dir), nullptr));
    good.AddMapLayerSetting(MakeSetting());
    ASSERT_TRUE(good.Save(nullptr));
    const std::string saved = ReadAll(good.GetProjectFilePath());

    struct Damage {
        const char* what;
        std::string bytes;
    };
    // The kinds of damage differ in how far reading gets: half a file and garbage fail as JSON,
    // while the later entries parse and fail on their content. In the last one the two IEs differ
    // in name and id and share just the map name M. The escape \x01 ends before the g, which is no
    // hex digit.
    const Damage damages[] = {
        {"truncated", saved.substr(0, saved.size() / 2)},
        {"not json", "\x01garbage"},
        {"empty", ""},
        {"member missing", R"({"version":1,"customCodeGroup":false,"layerSettings":[{"name":"x"}],"mapWindows":[]})"},
        {"future version", R"({"version":99,"customCodeGroup":false,"layerSettings":[],"mapWindows":[]})"},
        {"duplicate map name",
         R"({"version":1,"customCodeGroup":false,"layerSettings":[],"mapWindows":[],"ies":[)"
         R"({"name":"A","mapName":"M","id":1,"memType":5,"valueType":0,"unit":"","min":0,"max":1,"segments":[]},)"
         R"({"name":"B","mapName":"M","id":2,"memType":5,"valueType":0,"unit":"","min":0,"max":1,"segments":[]}]})"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The whole file is replaced in each round, so one kind of damage does not carry over into
        // the next.
        WriteAll(good.GetProjectFilePath(), damage.bytes);
        CProject project;
        // The first attempt passes no place for a message, so a failing Open must cope with a null
        // pointer. The second one collects the text checked below.
        ASSERT_TRUE(project.Open(PathOf(dir), nullptr) == false);
        CString error;
        project.Open(PathOf(dir), &error);
        EXPECT_NE(error.Find("project.json"), -1) << error;
        EXPECT_TRUE(project.GetPath().IsEmpty());
        EXPECT_FALSE(project.Save(nullptr));  // nothing open: the damaged file cannot be overwritten
        EXPECT_EQ(ReadAll(good.GetProjectFilePath()), damage.bytes);
    }
}

TEST(Project, NumbersThatDoNotFitTheirMemberAreRefusedByKey)
{
    QTemporaryDir dir;
    CProject good;
    ASSERT_TRUE(good.Create(PathOf(dir), nullptr));
    good.AddMapLayerSetting(MakeSetting());
    ASSERT_TRUE(good.Save(nullptr));
    const std::string saved = ReadAll(good.GetProjectFilePath());

    struct Case {
        const char* key;
        const char* value;
    };
    // Each value breaks one rule. 1e20 and -1e30 are far beyond 32 bits, -1 is below zero for a
    // colour, 1099511627776 is whole but equals 2 to the power of 40, 2.5 is not whole, and "x" is
    // a string where a number belongs.
    const Case cases[] = {
        {"labelColor", "1e20"},           {"labelColor", "-1"},  {"defaultSize", "-1e30"},
        {"defaultSize", "1099511627776"}, {"layerIndex", "2.5"}, {"offsetX", "\"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const std::string quotedKey = std::string(1, '"').append(c.key).append("\":");
        // Matches the key, optional blanks and the value up to the next comma or closing brace.
        // For example, "layerIndex": 3 becomes "layerIndex":2.5 while the rest of the text stays
        // valid JSON.
        const std::regex member(quotedKey + "\\s*[^,}]+");
        const std::string damaged =
            std::regex_replace(saved, member, quotedKey + c.value, std::regex_constants::format_first_only);
        // Guards the test itself: if a key were renamed, the pattern would match nothing and the
        // undamaged file would be opened.
        ASSERT_NE(damaged, saved);
        WriteAll(good.GetProjectFilePath(), damaged);
        CProject project;
        CString error;
        EXPECT_FALSE(project.Open(PathOf(dir), &error));
        // The message has to name the key, so that the one bad number can be found in a long file.
        EXPECT_NE(error.Find(c.key), -1) << error;
        EXPECT_EQ(ReadAll(good.GetProjectFilePath()), damaged);
    }
}

TEST(Project, LayerFilesInsideTheFolderAreStoredRelativeSoThatACopyOpensItsOwn)
{
    QTemporaryDir dir;
    const CString original = CString::FromQString(dir.filePath("原项目"));
    CProject project;
    ASSERT_TRUE(project.Create(original, nullptr));
    CMapLayerSetting inside = MakeSetting();
    inside.SetFilePath(original + "/Map/a.shp");
    project.AddMapLayerSetting(inside);
    CMapLayerSetting outside("cities", 0);
    outside.SetFilePath("/data/maps/cities.shp");
    project.AddMapLayerSetting(outside);
    ASSERT_TRUE(project.Save(nullptr));
    const std::string text = ReadAll(project.GetProjectFilePath());
    EXPECT_NE(text.find("\"filePath\": \"Map/a.shp\""), std::string::npos) << text;
    // The folder's own path must not appear anywhere in the file, or a copy could still point back
    // to the original.
    EXPECT_EQ(text.find(original.str()), std::string::npos) << text;
    EXPECT_NE(text.find("\"filePath\": \"/data/maps/cities.shp\""), std::string::npos) << text;

    const CString copy = CString::FromQString(dir.filePath("副本"));
    // After the rename nothing exists at the old path. No a.shp was created either, so the
    // relative path must resolve to the new folder without the file being present.
    ASSERT_TRUE(QDir().rename(original.ToQString(), copy.ToQString()));
    CProject moved;
    CString error;
    ASSERT_TRUE(moved.Open(copy, &error)) << error;
    EXPECT_EQ(moved.GetMapLayerSettingByName(inside.GetLayerName())->GetFilePath(), copy + "/Map/a.shp");
    EXPECT_EQ(moved.GetMapLayerSettingByName("cities")->GetFilePath(), CString("/data/maps/cities.shp"));
}

// A map file whose name is no UTF-8 (GBK bytes from another system) is saved and opened again
// under its own bytes; the project file stays valid JSON.
TEST(Project, LayerFileNamesThatAreNoUtf8KeepTheirBytes)
{
    QTemporaryDir dir;
    const CString folder = CString::FromQString(dir.filePath("Project"));
    CProject project;
    ASSERT_TRUE(project.Create(folder, nullptr));
    // 0xBD is a continuation byte in UTF-8 and cannot start a character, so this path is not valid
    // UTF-8. One such path lies inside the folder and one outside, which covers both the relative
    // and the absolute way of storing.
    const CString gbkInside = folder + "/Map/\xBD\xD6\xB5\xC0.shp";  // 街道 in GBK
    const CString gbkOutside = "/data/\xB5\xD8\xCD\xBC/a.shp";  // 地图 in GBK
    CMapLayerSetting inside("streets", 0);
    inside.SetFilePath(gbkInside);
    project.AddMapLayerSetting(inside);
    CMapLayerSetting outside("outside", 0);
    outside.SetFilePath(gbkOutside);
    project.AddMapLayerSetting(outside);
    CString error;
    ASSERT_TRUE(project.Save(&error)) << error;
    // JSON text must be UTF-8, so Save cannot write the raw bytes. It needs a form that Open can
    // turn back into exactly the same bytes, as the last two checks demand.
    EXPECT_TRUE(afx::IsValidUtf8(ReadAll(project.GetProjectFilePath())));
    CProject reopened;
    ASSERT_TRUE(reopened.Open(folder, &error)) << error;
    EXPECT_EQ(reopened.GetMapLayerSettingByName("streets")->GetFilePath(), gbkInside);
    EXPECT_EQ(reopened.GetMapLayerSettingByName("outside")->GetFilePath(), gbkOutside);
}

// A project received from elsewhere must not rewrite the user's other files.
TEST(Project, LayerFilesTheProjectNamesMayBeWrittenOnlyInsideItsFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Project");
    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    for (const QString& file : {folder + "/Map/a.shp", folder + "/Map/a.shx", folder + "/Map/linked.shp",
                                elsewhere + "/b.shp", elsewhere + "/b.shx", elsewhere + "/target.shx"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        WriteAll(CString::FromQString(file), "x");
    }
    // Inside the folder by its path, outside by its link.
    ASSERT_TRUE(QFile::link(elsewhere + "/target.shx", folder + "/Map/linked.shx"));
    {
        // The writer ends with this block, so the permissions tested below come from the layer
        // paths read by a fresh project.
        CProject writer;
        ASSERT_TRUE(writer.Create(CString::FromQString(folder), nullptr));
        for (const QString& shp : {folder + "/Map/a.shp", folder + "/Map/linked.shp", elsewhere + "/b.shp"}) {
            // The base name serves as layer name, which gives the three layers the distinct names
            // a, linked and b.
            CMapLayerSetting setting(CString::FromQString(QFileInfo(shp).baseName()), 0);
            setting.SetFilePath(CString::FromQString(shp));
            writer.AddMapLayerSetting(setting);
        }
        ASSERT_TRUE(writer.Save(nullptr));
    }
    CProject project;
    ASSERT_TRUE(project.Open(CString::FromQString(folder), nullptr));
    struct Case {
        QString file;
        bool mayWrite;
    };
    // The answer depends on who named the file. target.shx may be written under its own path, but
    // not through linked.shx, which belongs to a layer of the project and leads out of the folder.
    // b.shx is refused because b.shp is a layer outside, and new.shx shows that a file need not
    // exist yet.
    const Case cases[] = {
        {folder + "/Map/a.shx", true},   {folder + "/Map/linked.shx", false}, {elsewhere + "/b.shx", false},
        {elsewhere + "/b.shp", false},   {elsewhere + "/target.shx", true},  // no layer file of the project: opened by the user
        {folder + "/Map/new.shx", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(project.MayWriteLayerFile(CString::FromQString(c.file)), c.mayWrite) << c.file.toStdString();
}

// No screen is that large, and the window layer places windows in 32-bit pixels.
TEST(Project, WindowPlacementsBeyondAnyScreenAreClampedOnRead)
{
    QTemporaryDir dir;
    CProject good;
    ASSERT_TRUE(good.Create(PathOf(dir), nullptr));
    good.AddGeopane(MakeWindow());
    ASSERT_TRUE(good.Save(nullptr));
    std::string text = ReadAll(good.GetProjectFilePath());
    // -3e9 and 3e9 fit a double but not a 32-bit int, and -1.5e308 is close to the largest finite
    // double. 620.0 is in range and must pass unchanged.
    for (const auto& [key, value] :
         {std::pair{"left", "-3e9"}, {"right", "3e9"}, {"top", "-1.5e308"}, {"bottom", "620.0"}}) {
        const std::string quotedKey = std::string(1, '"').append(key).append("\":");
        // The value also ends at white space here, so the line breaks of the file survive. All
        // matches are replaced, which is enough since the file holds one window.
        text = std::regex_replace(text, std::regex(quotedKey + "\\s*[^,}\\s]+"), quotedKey + " " + value);
    }
    WriteAll(good.GetProjectFilePath(), text);
    CProject project;
    CString error;
    ASSERT_TRUE(project.Open(PathOf(dir), &error)) << error;
    const struct_RECTSETTING& placement = project.GetGeopanes().at(0).m_rcNormal;
    // Both directions share one bound. Even the width between the clamped edges, 33554430, still
    // fits a 32-bit int.
    EXPECT_EQ(placement.m_dLeft, -16777215.0);
    EXPECT_EQ(placement.m_dRight, 16777215.0);
    EXPECT_EQ(placement.m_dTop, -16777215.0);
    EXPECT_EQ(placement.m_dBottom, 620.0);
}

TEST(Project, FolderWithoutProjectFileIsANewProject)
{
    QTemporaryDir dir;
    CProject project;
    CString error;
    // A missing project file is no error as long as the folder exists: the project opens with the
    // built-in tables, as the id below shows.
    ASSERT_TRUE(project.Open(PathOf(dir), &error)) << error;
    EXPECT_EQ(project.GetPath(), PathOf(dir));
    EXPECT_EQ(project.GetDatabasePath(), PathOf(dir) + "/Data/quorlog.mdb");
    EXPECT_EQ(project.GetIEID("PCCPCH_RSCP"), 499);
    EXPECT_FALSE(project.Open(PathOf(dir) + "/missing", &error));
    // The failed Open has not closed or replaced the project that was open before it.
    EXPECT_EQ(project.GetPath(), PathOf(dir));
}

}  // namespace

namespace {

TEST(SystemProject, DamagedFileKeepsBuiltInTablesAndTheFile)
{
    // Must come before the folder is asked for: in test mode QStandardPaths gives separate test
    // locations in place of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    const CString folder = GetSystemProjectFolder();
    ASSERT_TRUE(QDir().mkpath(folder.ToQString()));
    const CString file = folder + "/" + CProject::kProjectFileName;
    WriteAll(file, "{\"version\":1,");

    CString error;
    EXPECT_FALSE(LoadSystemProject(&error));
    EXPECT_NE(error.Find("project.json"), -1) << error;
    EXPECT_EQ(g_sysProject->GetIEID("Longitude"), 2379);
    // After a failed load the project has nothing open to save to, so the built-in tables cannot
    // overwrite the damaged file.
    EXPECT_FALSE(g_sysProject->Save(nullptr));
    EXPECT_EQ(ReadAll(file), "{\"version\":1,");

    // With the damaged file gone, loading succeeds as for a new project, and saving works again.
    QFile::remove(file.ToQString());
    ASSERT_TRUE(LoadSystemProject(&error)) << error;
    g_sysProject->SetEventBmpID("掉话", 77);
    ASSERT_TRUE(g_sysProject->Save(&error)) << error;
    // Loaded once more, so that the 77 is read from the file and is not just left over in memory.
    ASSERT_TRUE(LoadSystemProject(&error)) << error;
    EXPECT_EQ(g_sysProject->GetEventBmpID("掉话"), 77);
    QDir(folder.ToQString()).removeRecursively();
    g_sysProject->Close();
    // g_sysProject outlives this test, so the changed event bitmap must be cleared for tests that
    // run later in the same process.
    g_sysProject->SetTables(MakeDefaultIETable(), MakeDefaultEvents());
}

}  // namespace
