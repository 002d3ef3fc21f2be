// The MapInfo conversion through ogr2ogr: MapInfo tables made here from the repository's
// shapefiles become one shapefile per geometry kind that GDAL reads back, with GBK texts, each
// marked as the converter's; names reach the translator as they are; a later conversion replaces
// the outputs and only ever sets the converter made; and every failure is told while earlier
// outputs are neither reported nor touched.
#include "../../support/TestFiles.h"
#include "basekit/config/CSystemConfig.h"
#include "mapmgr/CMapInfoConverter.h"
#include "molib/data/shapefile/ShxColourWord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

QString TestData(const char* set)
{
    const char* root = std::getenv("GEOPANE_TESTDATA");
    return QString(root ? root : "") + "/shapefiles/" + set + ".shp";
}

// Runs a GDAL program, without a shell; its standard output.
QString Gdal(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(' ').toStdString() << "\n"
        << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One source of a table: a repository shapefile and the OGR SQL that picks its fields.
struct Part {
    const char* set;
    const char* sql;
};

const Part kCities = {"mexico/cities", "SELECT NAME, '中文地名' AS CNNAME FROM cities"};
const Part kRoads = {"mexico/roads", "SELECT TYPE AS NAME, '中文地名' AS CNNAME FROM roads"};
const Part kLakes = {"mexico/lakes", "SELECT NAME, '中文地名' AS CNNAME FROM lakes"};

// A MapInfo table (texts in the Chinese code page) made of the parts, appended one after another.
void MakeTable(const QString& tab, std::initializer_list<Part> parts)
{
    const QString title = QFileInfo(tab).completeBaseName();
    bool first = true;
    for (const Part& part : parts) {
        QStringList arguments;
        if (first)
            arguments << "-f"
                      << "MapInfo File"
                      << "-lco"
                      << "ENCODING=CP936"
                      << "-a_srs"
                      << "EPSG:4326";
        else
            arguments << "-append";
        arguments << tab << TestData(part.set) << "-nln" << title << "-sql" << part.sql;
        Gdal("ogr2ogr", arguments);
        first = false;
    }
}

QString Summary(const QString& shp)
{
    return Gdal("ogrinfo", {"-ro", "-so", "-al", shp});
}

std::vector<CString> Paths(const QString& folder, const QString& title, std::initializer_list<const char*> kinds)
{
    std::vector<CString> paths;
    for (const char* kind : kinds)
        paths.push_back(CString::FromQString(folder + "/" + title + "_" + kind + ".shp"));
    return paths;
}

// Everything in the folder, hidden entries too (a scratch folder left behind would show).
QStringList Entries(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

class MapInfoConverterTest : public ::testing::Test {
protected:
    void TearDown() override { g_systemConfig.SetMapInfoTranslator({}); }

    QString Folder() const { return dir.path(); }

    // A stand-in "ogr2ogr" running script, set as the translator to use.
    void UseStandIn(const QByteArray& script, int nTimeLimitSeconds = 600)
    {
        const QString program = standIns.filePath("ogr2ogr");
        ASSERT_TRUE(WriteTestFile(program, "#!/bin/sh\n" + script + "\n"));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        g_systemConfig.SetMapInfoTranslator({CString::FromQString(standIns.path()), nTimeLimitSeconds});
    }

    QTemporaryDir dir;
    QTemporaryDir standIns;
    CMapInfoConverter converter;
};

TEST_F(MapInfoConverterTest, EachKindOfTableBecomesItsShapefileWithGbkTexts)
{
    struct Case {
        Part part;
        const char* kind;
        const char* geometry;
        int count;
    };
    const Case cases[] = {
        {kCities, "point", "Geometry: Point", 36},
        {kRoads, "line", "Geometry: Line String", 105},
        {kLakes, "polygon", "Geometry: Polygon", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString title = QString("table_") + c.kind;
        const QString tab = Folder() + "/" + title + ".tab";
        MakeTable(tab, {c.part});
        const QStringList before = Entries(Folder());

        ASSERT_TRUE(converter.Convert(CString::FromQString(tab), CString::FromQString(Folder())))
            << converter.GetLastError();
        EXPECT_EQ(converter.GetLastError(), "");
        ASSERT_EQ(converter.GetOutputs(), Paths(Folder(), title, {c.kind}));
        const QString shp = Folder() + "/" + title + "_" + c.kind;
        QStringList expected = before;
        for (const char* ext : {".cpg", ".dbf", ".origin", ".prj", ".shp", ".shx"})
            expected << QFileInfo(shp + ext).fileName();
        expected.sort();
        EXPECT_EQ(Entries(Folder()), expected);

        const QString summary = Summary(shp + ".shp");
        EXPECT_TRUE(summary.contains(c.geometry)) << summary.toStdString();
        EXPECT_TRUE(summary.contains(QString("Feature Count: %1\n").arg(c.count))) << summary.toStdString();
        EXPECT_TRUE(summary.contains("WGS 84") || summary.contains("WGS_1984")) << summary.toStdString();
        EXPECT_TRUE(Gdal("ogrinfo", {"-ro", "-al", "-q", shp + ".shp"}).contains("CNNAME (String) = 中文地名"));
        EXPECT_EQ(ReadTestFile(shp + ".cpg").trimmed(), "GBK");
        EXPECT_TRUE(ReadTestFile(shp + ".dbf").contains("\xD6\xD0\xCE\xC4\xB5\xD8\xC3\xFB"));  // 中文地名 in GBK
    }
}

TEST_F(MapInfoConverterTest, AMixedTableBecomesOneShapefilePerKind)
{
    const QString tab = Folder() + "/mixed.tab";
    MakeTable(tab, {kCities, kRoads, kLakes});
    ASSERT_TRUE(Summary(tab).contains("Feature Count: 144"));

    ASSERT_TRUE(converter.Convert(CString::FromQString(tab), CString::FromQString(Folder())))
        << converter.GetLastError();
    ASSERT_EQ(converter.GetOutputs(), Paths(Folder(), "mixed", {"point", "line", "polygon"}));
    EXPECT_TRUE(Summary(Folder() + "/mixed_point.shp").contains("Feature Count: 36\n"));
    EXPECT_TRUE(Summary(Folder() + "/mixed_line.shp").contains("Feature Count: 105\n"));
    EXPECT_TRUE(Summary(Folder() + "/mixed_polygon.shp").contains("Feature Count: 3\n"));
}

// The likely kind of a table (points when its header names them, else regions) is translated
// alone; the other kinds only when it leaves rows of the table out (its .id file holds four bytes
// a row). Stand-ins tell the header and write the 36 cities for every kind asked, noting the kind.
TEST_F(MapInfoConverterTest, OtherKindsAreTranslatedOnlyWhenTheLikelyOneLeavesRowsOut)
{
    const QString kinds = Folder() + "/kinds.txt";
    const QString cities = TestData("mexico/cities").chopped(4);
    UseStandIn(QString("echo \"${10}\" >> '%1'; for e in shp shx dbf; do cp '%2'.$e \"${11%.shp}\".$e; done")
                   .arg(kinds, cities)
                   .toUtf8());
    const QString inspector = standIns.filePath("ogrinfo");
    const struct {
        const char* geometry;
        int rows;
        QStringList translated;  // the likely kind, then the others in any order
        std::vector<CString> outputs;
    } cases[] = {
        {"Point", 36, {"POINT"}, Paths(Folder(), "t", {"point"})},
        {"Point", 37, {"POINT", "MULTIPOINT"}, Paths(Folder(), "t", {"point", "multipoint"})},
        {"Unknown (any)", 36, {"MULTIPOLYGON"}, Paths(Folder(), "t", {"polygon"})},
        {"Unknown (any)",
         37,
         {"MULTIPOLYGON", "MULTILINESTRING", "MULTIPOINT", "POINT"},
         Paths(Folder(), "t", {"point", "multipoint", "line", "polygon"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.geometry) + " " + std::to_string(c.rows));
        ASSERT_TRUE(WriteTestFile(inspector,
                                  QByteArray("#!/bin/sh\nprintf 'Layer name: t\\nGeometry: ") + c.geometry + "\\n'\n"));
        QFile::setPermissions(inspector, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString tab = Folder() + "/t.tab";
        ASSERT_TRUE(WriteTestFile(tab, "!table\n"));
        ASSERT_TRUE(WriteTestFile(Folder() + "/t.id", QByteArray(4 * c.rows, '\0')));
        QFile::remove(kinds);
        ASSERT_TRUE(converter.Convert(CString::FromQString(tab), CString::FromQString(Folder())))
            << converter.GetLastError();
        EXPECT_EQ(converter.GetOutputs(), c.outputs);
        QStringList translated = QString::fromUtf8(ReadTestFile(kinds)).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(translated.isEmpty());
        std::sort(translated.begin() + 1, translated.end());
        EXPECT_EQ(translated, c.translated);
    }
}

TEST_F(MapInfoConverterTest, NamesWithSpacesQuotesShellSignsAndChineseConvertAsTheyAre)
{
    // Through a shell any of these would split a name, run a command or leave a file "HIT".
    const QString folder = Folder() + "/地图 'a' \"b\" $(cd ..; touch HIT) `touch HIT`";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString title = "路网; cd ..; touch HIT; '\"$(touch HIT)";
    const QString tab = folder + "/" + title + ".TAB";
    MakeTable(folder + "/" + title + ".tab", {kRoads});
    ASSERT_TRUE(QFile::rename(folder + "/" + title + ".tab", tab));  // GDAL writes the extension in lower case

    ASSERT_TRUE(converter.Convert(CString::FromQString(tab), CString::FromQString(folder))) << converter.GetLastError();
    ASSERT_EQ(converter.GetOutputs(), Paths(folder, title, {"line"}));
    EXPECT_TRUE(Summary(folder + "/" + title + "_line.shp").contains("Feature Count: 105\n"));
    EXPECT_FALSE(QFile::exists(Folder() + "/HIT"));
    EXPECT_FALSE(QFile::exists(folder + "/HIT"));
}

TEST_F(MapInfoConverterTest, ALaterConversionReplacesTheOutputsAndDropsKindsNoLongerThere)
{
    const QString tab = Folder() + "/net.tab";
    MakeTable(tab, {kCities, kRoads, kLakes});
    ASSERT_TRUE(converter.Convert(CString::FromQString(tab), CString::FromQString(Folder())))
        << converter.GetLastError();
    ASSERT_EQ(converter.GetOutputs().size(), 3u);
    // The colour the map gave the point layer when it was first opened.
    ASSERT_TRUE(moLib::WriteShxColourWord((Folder() + "/net_point.shx").toStdString(), 0x00336699));

    for (const char* ext : {".tab", ".dat", ".map", ".id"})
        ASSERT_TRUE(QFile::remove(Folder() + "/net" + ext));
    MakeTable(tab, {kCities, kCities});
    ASSERT_TRUE(converter.Convert(CString::FromQString(tab), CString::FromQString(Folder())))
        << converter.GetLastError();
    ASSERT_EQ(converter.GetOutputs(), Paths(Folder(), "net", {"point"}));
    EXPECT_TRUE(Summary(Folder() + "/net_point.shp").contains("Feature Count: 72\n"));
    EXPECT_EQ(moLib::ReadShxColourWord((Folder() + "/net_point.shx").toStdString()), 0x00336699u);
    EXPECT_EQ(QDir(Folder()).entryList({"net_*"}), QStringList({"net_point.cpg", "net_point.dbf", "net_point.origin",
                                                                "net_point.prj", "net_point.shp", "net_point.shx"}));
    EXPECT_EQ(ReadTestFile(Folder() + "/net_point.origin"), (tab + "\n").toUtf8());
}

// Only sets the converter marked as its own are replaced or removed: a set of an output's name
// that someone else made stops the conversion before anything is written, and the outputs of
// another table of the same title stay that table's.
TEST_F(MapInfoConverterTest, SetsItDidNotMakeAreNeitherReplacedNorRemoved)
{
    const QString output = dir.filePath("output");
    ASSERT_TRUE(QDir().mkpath(output));
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    // Lines of a table "net" elsewhere, converted into the same folder.
    MakeTable(other + "/net.tab", {kRoads});
    ASSERT_TRUE(converter.Convert(CString::FromQString(other + "/net.tab"), CString::FromQString(output)))
        << converter.GetLastError();
    // Points and regions of this one; someone's own "net_polygon" set (a lone .dbf of it is enough).
    const QString tab = Folder() + "/net.tab";
    MakeTable(tab, {kCities, kLakes});
    ASSERT_TRUE(QFile::copy(TestData("mexico/lakes").replace(".shp", ".dbf"), output + "/net_polygon.dbf"));
    const QStringList before = Entries(output);
    const QByteArray lines = ReadTestFile(output + "/net_line.shp");

    EXPECT_FALSE(converter.Convert(CString::FromQString(tab), CString::FromQString(output)));
    EXPECT_NE(converter.GetLastError().Find("net_polygon.shp"), -1) << converter.GetLastError();
    EXPECT_TRUE(converter.GetOutputs().empty());
    EXPECT_EQ(Entries(output), before);

    ASSERT_TRUE(QFile::remove(output + "/net_polygon.dbf"));
    ASSERT_TRUE(converter.Convert(CString::FromQString(tab), CString::FromQString(output))) << converter.GetLastError();
    EXPECT_EQ(converter.GetOutputs(), Paths(output, "net", {"point", "polygon"}));
    EXPECT_EQ(ReadTestFile(output + "/net_line.shp"), lines) << "the other table's lines";
}

TEST_F(MapInfoConverterTest, TheTranslatorIsTheConfiguredOneOrElseTheOneOnPath)
{
    CString folder;
    ASSERT_TRUE(converter.GetTranslatorFolder(folder));
    EXPECT_EQ(folder, CString::FromQString(QFileInfo(QStandardPaths::findExecutable("ogr2ogr")).absolutePath()));
    UseStandIn("exit 0");
    ASSERT_TRUE(converter.GetTranslatorFolder(folder));
    EXPECT_EQ(folder, CString::FromQString(standIns.path()));
    g_systemConfig.SetMapInfoTranslator({CString::FromQString(dir.path()), 600});
    EXPECT_FALSE(converter.GetTranslatorFolder(folder));
    EXPECT_EQ(folder, "");
}

TEST_F(MapInfoConverterTest, FailuresAreToldAndEarlierOutputsAreNeitherReportedNorTouched)
{
    struct Case {
        const char* name;
        bool realTable;  // made from the roads, else left to prepare
        std::function<void(const QString& tab)> prepare;
        std::vector<const char*> told;
    };
    const Case cases[] = {
        {"exit status",
         true,
         [&](const QString&) { UseStandIn("echo '坏了 broken' >&2; exit 3"); },
         {"退出码 3", "坏了 broken"}},
        {"half an output, then a failure",
         true,
         [&](const QString&) { UseStandIn("for a; do out=$last; last=$a; done; printf 'half' > \"$out\"; exit 1"); },
         {"退出码 1", "没有错误信息"}},
        {"success without output", true, [&](const QString&) { UseStandIn("exit 0"); }, {"没有可以转换的点、线或面"}},
        {"time limit", true, [&](const QString&) { UseStandIn("sleep 30", 1); }, {"MapInfo 转换超时", "1 秒"}},
        {"no translator in the configured folder",
         true,
         [&](const QString&) {
             g_systemConfig.SetMapInfoTranslator({CString::FromQString(standIns.path()), 600});
         },
         {"找不到 MapInfo 转换程序", "ogr2ogr"}},
        {"rejected table",
         false,
         [](const QString& tab) { ASSERT_TRUE(WriteTestFile(tab, "not a table\n")); },
         {"退出码 1", "Unable to open"}},
        {"table without features",
         false,
         [](const QString& tab) {
             Gdal("ogr2ogr", {"-f", "MapInfo File", tab, TestData("mexico/roads"), "-where", "0=1"});
         },
         {"没有可以转换的点、线或面"}},
        {"missing table", false, [](const QString&) {}, {"找不到 MapInfo 文件"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(c.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString tab = folder + "/roads.tab";
        QFile::remove(standIns.filePath("ogr2ogr"));
        g_systemConfig.SetMapInfoTranslator({});
        // The outputs of an earlier conversion of the same table.
        for (const char* ext : {".shp", ".shx", ".dbf"})
            ASSERT_TRUE(QFile::copy(TestData("mexico/cities").replace(".shp", ext), folder + "/roads_point" + ext));
        if (c.realTable)
            MakeTable(tab, {kRoads});
        c.prepare(tab);
        const QStringList before = Entries(folder);
        const QByteArray earlier = ReadTestFile(folder + "/roads_point.shp");

        EXPECT_FALSE(converter.Convert(CString::FromQString(tab), CString::FromQString(folder)));
        EXPECT_TRUE(converter.GetOutputs().empty());
        for (const char* text : c.told)
            EXPECT_NE(converter.GetLastError().Find(text), -1) << converter.GetLastError();
        EXPECT_EQ(converter.GetLastError().Find("  -> "), -1) << converter.GetLastError();
        EXPECT_EQ(Entries(folder), before);
        EXPECT_EQ(ReadTestFile(folder + "/roads_point.shp"), earlier);
    }
}

}  // namespace
