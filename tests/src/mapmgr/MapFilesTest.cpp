// Opening map files in a map window: shapefiles in the colour their .shx keeps, a batch sorted
// points over lines over polygons under the layers already there, MapInfo tables through ogr2ogr,
// geo-referenced images at the bottom, and every file that cannot be opened told.
#include "../../molib/ShapefileTestSupport.h"
#include "../../support/PictureBytes.h"
#include "../../support/TestFiles.h"
#include "support/ImageLayerSupport.h"
#include "support/MapMgrTestSupport.h"

#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "mapmgr/ShxLayerColour.h"
#include "molib/data/shapefile/ShxColourWord.h"
#include "molib/symbols/CMoSymbol.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <filesystem>
#include <limits>
#include <sys/stat.h>

namespace {

// "CLR1": the flag word that marks a stored colour.
constexpr std::uint32_t kFlag = 0x31524C43;

class MapFilesTest : public MapMgrTest {
protected:
    void TearDown() override
    {
        afx::testing::SetFileDialogChooser(nullptr);
        afx::testing::SetModalDriver(nullptr);
        MapMgrTest::TearDown();
    }

    // A copy of a repository set in the files folder (or below it); its .shp path.
    CString Copy(const char* set, const QString& sub = QString())
    {
        const QString folder = sub.isEmpty() ? files.path() : files.filePath(sub);
        QDir().mkpath(folder);
        const QString path = QString::fromStdString(TestDataDir() + "/" + set);
        return CString(CopySet(QFileInfo(path).path().toStdString(), QFileInfo(path).fileName().toStdString(), folder));
    }
    static std::string Shx(const CString& shp) { return shp.Left(shp.GetLength() - 3).str() + "shx"; }
    COLORREF LayerColour(const CString& name)
    {
        return moLib::CMoSymbol(Manager().GetMapLayer(name).GetSymbol()).GetColor();
    }
    // The open-map command choosing these paths.
    void OpenThroughCommand(const std::vector<CString>& paths)
    {
        afx::testing::SetFileDialogChooser([paths](const afx::testing::FileDialogRequest&) {
            std::vector<std::string> chosen;
            for (const CString& path : paths)
                chosen.push_back(path.str());
            return std::optional<std::vector<std::string>>(chosen);
        });
        view->OnMapToolsOpenMap();
    }
    CString WindowTitle()
    {
        CString title;
        view->GetParentFrame()->GetWindowText(title);
        return title;
    }

    QTemporaryDir files;
};

TEST_F(MapFilesTest, TheOpenCommandPutsPointsOverLinesOverPolygonsUnderTheLayersThere)
{
    ASSERT_NE(MakeLayer("old"), nullptr);
    // Opened polygon, line, point, polygon, line: the batch goes under "old", points first,
    // then lines and polygons, the last opened highest of each kind.
    OpenThroughCommand({Copy("mexico/lakes"), Copy("mexico/roads"), Copy("mexico/cities"), Copy("mexico/states"),
                        Copy("mexico/rivers")});
    EXPECT_EQ(Manager().GetMapLayerNames(),
              (std::vector<CString>{"old", "cities", "rivers", "roads", "states", "lakes"}));
    EXPECT_TRUE(boxes.empty());
    for (const char* name : {"cities", "rivers", "lakes"}) {
        ASSERT_NE(g_project->GetMapLayerSettingByName(name), nullptr) << name;
        EXPECT_EQ(Manager().GetLayerFilePath(name).Right(4), ".shp");
    }

    // The host's road puts a file on top, or at the bottom, without sorting.
    view->OpenMap({Copy("mexico/drainage")}, 0);
    view->OpenMap({Copy("misc/anno")}, 1);
    EXPECT_EQ(Manager().GetMapLayerNames().front(), CString("drainage"));
    EXPECT_EQ(Manager().GetMapLayerNames().back(), CString("anno"));
}

TEST_F(MapFilesTest, AShapefileKeepsTheColourItsShxStoresOrTheOneTheMapGaveIt)
{
    struct Case {
        const char* what;
        std::uint32_t colour;
        std::uint32_t flag;
        bool kept;  // the layer shows this colour and the file is not touched
    };
    const Case cases[] = {
        {"nothing stored", 0, 0, false},
        {"a dark red without the flag, as older files hold no colour below 0x100", 0xFF, 0, false},
        {"an older file's colour", 0x00336699, 0, true},
        {"black with the flag", 0x000000, kFlag, true},
        {"a dark red with the flag", 0x0000FF, kFlag, true},
        {"a word past any colour with the flag", 0x01000000, kFlag, false},
    };
    int window = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString shp = Copy("mexico/cities", QString::number(window++));
        ASSERT_TRUE(moLib::WriteShxColourWords(Shx(shp), {c.colour, c.flag}));
        const QByteArray before = ReadTestFile(Shx(shp).c_str());
        Manager().RemoveMapLayer("cities");
        view->OpenMap({shp}, 1);
        ASSERT_TRUE(Manager().IsMapLayerOnMap("cities"));
        const COLORREF shown = LayerColour("cities");
        if (c.kept) {
            EXPECT_EQ(shown, c.colour);
            EXPECT_EQ(ReadTestFile(Shx(shp).c_str()), before);
        }
        else {
            // The map's colour is stored with the flag, and nothing else of the file changed.
            EXPECT_EQ(moLib::ReadShxColourWords(Shx(shp))->colour, shown);
            EXPECT_EQ(moLib::ReadShxColourWords(Shx(shp))->flag, kFlag);
            QByteArray expected = before;
            expected.replace(4, 8, ReadTestFile(Shx(shp).c_str()).mid(4, 8));
            EXPECT_EQ(ReadTestFile(Shx(shp).c_str()), expected);
        }
        // Opened again, in another map window, it shows the same colour.
        CGeopane* other = Open("另一个窗口")->GetGeopanePtr();
        other->OpenMap({shp}, 1);
        EXPECT_EQ(moLib::CMoSymbol(other->GetMapMgr().GetMapLayer("cities").GetSymbol()).GetColor(), shown);
    }
    // GDAL still reads the file whose header holds the colour.
    EXPECT_TRUE(RunOgrInfo(Copy("mexico/cities", "0").str(), false).contains("Feature Count: 36"));
}

TEST_F(MapFilesTest, FilesThatCannotBeOpenedAreToldAndTheRestOpen)
{
    QDir().mkpath(files.filePath("bad"));
    const CString noShx = Copy("bad/latin1");
    const CString corrupt = Copy("bad/corrupt_too_long");
    const CString empty = CString::FromQString(files.filePath("bad/empty.shp"));
    for (const char* ext : {"shp", "shx", "dbf"})
        ASSERT_TRUE(WriteTestFile(files.filePath(QString("bad/empty.") + ext), {}));
    const CString missing = CString::FromQString(files.filePath("gone.shp"));
    const CString good = Copy("mexico/cities", "路径 'with' \"quotes\"");

    EXPECT_EQ(view->OpenMap({missing, noShx, corrupt, empty, good}, 1),
              (std::vector<CString>{missing, noShx, corrupt, empty}));
    EXPECT_EQ(Manager().GetMapLayerNames(), std::vector<CString>{"cities"});
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "无法找到图片文件:\n" + missing);
    for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i].Left(std::strlen("文件打开失败！请确认格式是否正确。\n")),
                  "文件打开失败！请确认格式是否正确。\n")
            << i;
    EXPECT_GE(boxes[1].Find(noShx + "：同名的 .shx 或 .dbf 文件无法使用，"), 0) << boxes[1].GetString();
    EXPECT_GE(boxes[1].Find(CString(Shx(noShx)) + " 不存在"), 0) << boxes[1].GetString();
    EXPECT_EQ(moLib::ReadShxColourWord(Shx(corrupt)), 0u) << "a file that did not open keeps its header";

    // A file whose title names a layer on the map is passed over without a word; the caller that
    // asks learns of those whose name a layer from another file has, not of the layer's own file.
    boxes.clear();
    const CString again = Copy("mexico/cities", "again");
    std::vector<CString> nameTaken;
    EXPECT_TRUE(view->OpenMap({again, good}, 1, &nameTaken).empty());
    EXPECT_EQ(nameTaken, std::vector<CString>{again});
    EXPECT_EQ(Manager().GetMapLayerCount(), 1);
    EXPECT_TRUE(boxes.empty());
}

// Paths that are no map file are told with the file and the cause: a FIFO would block the reader,
// a folder or a table would be taken for an image and offered the positioning dialogs.
TEST_F(MapFilesTest, PathsThatAreNoMapFilesAreToldWithTheFileAndTheCause)
{
    int asked = 0;
    afx::testing::SetModalDriver([&](CDialog&) { ++asked; });
    const auto path = [&](const char* name) { return CString::FromQString(files.filePath(QString::fromUtf8(name))); };
    ASSERT_TRUE(QDir().mkpath(files.filePath("folder.shp")));
    ASSERT_TRUE(QDir().mkpath(files.filePath("background")));
    for (const char* fifo : {"fifo.shp", "fifo.bmp"})
        ASSERT_EQ(::mkfifo(path(fifo).GetString(), 0600), 0);
    ASSERT_TRUE(WriteTestFile(files.filePath("cells.csv"), "CI,Longitude,Latitude\n7,121.4,31.2\n"));
    // A set whose index is a FIFO.
    const CString pipedShp = Copy("mexico/cities", "piped");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Shx(pipedShp))));
    ASSERT_EQ(::mkfifo(Shx(pipedShp).c_str(), 0600), 0);
    const struct {
        CString path;
        CString told;
    } cases[] = {
        {path("folder.shp"), "无法打开地图文件：" + path("folder.shp") + " 是文件夹，不是普通文件"},
        {path("background"), "无法打开地图文件：" + path("background") + " 是文件夹，不是普通文件"},
        {path("fifo.shp"), "无法打开地图文件：" + path("fifo.shp") + " 是命名管道（FIFO），不是普通文件"},
        {path("fifo.bmp"), "无法打开地图文件：" + path("fifo.bmp") + " 是命名管道（FIFO），不是普通文件"},
        {"/dev/zero", "无法打开地图文件：/dev/zero 是设备文件，不是普通文件"},
        // A path that names nothing is told in the same words for every kind of map file.
        {path("gone.bmp"), "无法找到图片文件:\n" + path("gone.bmp")},
        {path("gone.TAB"), "无法找到图片文件:\n" + path("gone.TAB")},
        {path("cells.csv"), "无法打开地图文件：" + path("cells.csv") +
                                "\n它不是 Shapefile（.shp）或 MapInfo 表（.tab），也不是可以读取的图片。"},
        {pipedShp, "文件打开失败！请确认格式是否正确。\n" + pipedShp + "：同名的 .shx 或 .dbf 文件无法使用，" +
                       CString(Shx(pipedShp)) + " 是命名管道（FIFO），不是普通文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.GetString());
        boxes.clear();
        EXPECT_EQ(view->OpenMap({c.path}, 1), std::vector<CString>{c.path});
        EXPECT_EQ(boxes, std::vector<CString>{c.told});
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Manager().GetMapLayerCount(), 0);
}

// A set copied from Windows keeps its GBK name on disk: it opens, under that name as text.
TEST_F(MapFilesTest, AShapefileWithAGbkNameOpensUnderItsName)
{
    const CString source = Copy("mexico/cities");
    const std::string gbkBase = files.path().toStdString() + "/\xB3\xC7\xCA\xD0";  // 城市 in GBK
    for (const char* ext : {".shp", ".shx", ".dbf"})
        std::filesystem::copy_file(source.Left(source.GetLength() - 4).str() + ext, gbkBase + ext);
    const CString gbkShp(gbkBase + ".shp");
    EXPECT_TRUE(view->OpenMap({gbkShp}, 1).empty());
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
    EXPECT_EQ(Manager().GetMapLayerNames(), std::vector<CString>{"城市"});
    EXPECT_EQ(Manager().GetLayerFilePath("城市"), gbkShp);
    // Opened again, it is the layer already on the map.
    EXPECT_TRUE(view->OpenMap({gbkShp}, 1).empty());
    EXPECT_EQ(Manager().GetMapLayerCount(), 1);
}

// Shapes whose coordinates are no usable numbers are left out, told in one message with their
// count, and the layer's extent is that of the others.
TEST_F(MapFilesTest, ShapesWithUnusableCoordinatesAreSkippedAndCountedInOneMessage)
{
    const CString shp = Copy("mexico/cities");
    SetPointCoordinates(shp.str(), 0, std::numeric_limits<double>::quiet_NaN(), 20.0);
    SetPointCoordinates(shp.str(), 1, -100.0, std::numeric_limits<double>::infinity());
    SetPointCoordinates(shp.str(), 2, 1e308, 1e308);
    EXPECT_TRUE(view->OpenMap({shp}, 1).empty());
    ASSERT_TRUE(Manager().IsMapLayerOnMap("cities"));
    EXPECT_EQ(boxes, std::vector<CString>{
                         "地图文件 " + shp +
                         " 中有 3 个图形的坐标不是可用的数值（NaN、无穷大或绝对值超过 1e9），这些图形已跳过"});
    const moLib::CMoRectangle extent = Manager().GetMapLayer("cities").GetExtent();
    // Mexico's cities, not a box out to 1e308.
    EXPECT_GT(extent.GetLeft(), -120.0);
    EXPECT_LT(extent.GetRight(), -85.0);
    EXPECT_GT(extent.GetBottom(), 14.0);
    EXPECT_LT(extent.GetTop(), 33.0);
}

// A picture of some 200 bytes whose header claims 30000 x 30000 pixels would take gigabytes
// decoded: refused before decoding, on both roads (placed by its world file, or positioned
// automatically), with its size in the message.
TEST_F(MapFilesTest, APictureLargerDecodedThanTheLimitIsRefusedWithItsSize)
{
    const std::string claim = "图片头声明 30000 x 30000 像素，解码需 3.4 GiB，超过 512 MiB 的上限";
    const QString placed = files.filePath("placed.jpg");
    ASSERT_TRUE(WriteTestFile(placed, QByteArray::fromStdString(picturetest::JpegClaiming(30000, 30000))));
    ASSERT_TRUE(WriteTestFile(placed + "w", "1\n0\n0\n-1\n121\n31\n"));
    EXPECT_EQ(view->OpenMap({CString::FromQString(placed)}, 0), std::vector<CString>{CString::FromQString(placed)});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].Find(claim.c_str()), 0) << boxes[0].GetString();

    boxes.clear();
    afx::testing::SetModalDriver([](CDialog& dialog) {
        afx::testing::PressButton(dialog, 3105);  // automatic positioning
        afx::testing::PressButton(dialog, IDOK);
    });
    const QString bare = files.filePath("bare.jpg");
    ASSERT_TRUE(QFile::copy(placed, bare));
    EXPECT_EQ(view->OpenMap({CString::FromQString(bare)}, 0), std::vector<CString>{CString::FromQString(bare)});
    EXPECT_EQ(boxes, std::vector<CString>{"无法读取图片文件:\n" + CString::FromQString(bare) +
                                          "\n图片的尺寸超出可以处理的范围。\n（" + CString(claim) + "）"});
    EXPECT_FALSE(QFile::exists(bare + "w"));
    EXPECT_EQ(Manager().GetMapLayerCount(), 0);
}

TEST_F(MapFilesTest, EveryRepositorySetOpensOrIsToldAndTheFileStaysAsItWas)
{
    // Each set of the repository, the odd kinds among them (3-D points and lines, multipatches,
    // annotation polygons, sets that are broken), opened one by one into the same window.
    for (const char* folder : {"misc", "bad"}) {
        const QString source = QString::fromStdString(TestDataDir()) + "/" + folder;
        for (const QFileInfo& file : QDir(source).entryInfoList({"*.shp"}, QDir::Files)) {
            SCOPED_TRACE(file.fileName().toStdString());
            const CString shp = Copy((QString(folder) + "/" + file.completeBaseName()).toUtf8().constData(), folder);
            const QByteArray before = ReadTestFile(shp.ToQString());
            const std::size_t told = boxes.size();
            view->OpenMap({shp}, 1);
            const bool opened = Manager().IsMapLayerOnMap(file.completeBaseName().toUtf8().constData());
            EXPECT_EQ(boxes.size(), told + (opened ? 0 : 1));
            EXPECT_EQ(ReadTestFile(shp.ToQString()), before);
        }
    }
    EXPECT_GE(Manager().GetMapLayerCount(), 8);
}

// A MapInfo table is converted into the project's map folder and its conversion's layers open
// from there: the user's folder stays as it was, even with sets beside the table that bear the
// names of the conversion's outputs.
TEST_F(MapFilesTest, MapInfoTablesAreConvertedIntoTheProjectAndLeaveTheUsersFilesAlone)
{
    const QString folder = files.filePath("规划 图层");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Regions and lines, with an upper-case extension.
    const QString tab = folder + "/states.TAB";
    QProcess ogr;
    ogr.start("ogr2ogr", {"-f", "MapInfo File", folder + "/states.tab",
                          QString::fromStdString(TestDataDir() + "/mexico/states.shp"), "-nln", "states"});
    ASSERT_TRUE(ogr.waitForFinished(120000) && ogr.exitCode() == 0);
    ogr.start("ogr2ogr", {"-append", folder + "/states.tab",
                          QString::fromStdString(TestDataDir() + "/mexico/rivers.shp"), "-nln", "states"});
    ASSERT_TRUE(ogr.waitForFinished(120000) && ogr.exitCode() == 0);
    ASSERT_TRUE(QFile::rename(folder + "/states.tab", tab));
    // The user's own sets, named as the conversion's outputs are.
    for (const auto& [set, name] : {std::pair{"roads", "states_line"}, std::pair{"lakes", "states_polygon"}}) {
        CopySet(TestDataDir() + "/mexico", set, folder);
        for (const char* ext : {".shp", ".shx", ".dbf"})
            ASSERT_TRUE(QFile::rename(folder + "/" + set + ext, folder + "/" + name + ext));
    }
    std::map<QString, QByteArray> before;
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        before[file] = ReadTestFile(folder + "/" + file);

    view->OpenMap({CString::FromQString(tab)}, 1);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
    EXPECT_EQ(Manager().GetMapLayerNames(), (std::vector<CString>{"states_line", "states_polygon"}));
    for (const char* name : {"states_line", "states_polygon"})
        EXPECT_EQ(Manager().GetLayerFilePath(name), mapFolder + "MapInfo/" + name + ".shp");
    std::map<QString, QByteArray> after;
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        after[file] = ReadTestFile(folder + "/" + file);
    EXPECT_TRUE(after == before) << "the user's folder changed";

    // A table the translator refuses is told with its reason, and nothing is added.
    const QString broken = folder + "/n?t.tab";
    ASSERT_TRUE(WriteTestFile(broken, "!table\nnot a MapInfo table\n"));
    view->OpenMap({CString::FromQString(broken)}, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Left(std::strlen("文件打开失败！请确认格式是否正确。\n")),
              "文件打开失败！请确认格式是否正确。\n");
    EXPECT_GT(boxes[0].GetLength(), static_cast<int>(std::strlen("文件打开失败！请确认格式是否正确。\n")));
    EXPECT_EQ(Manager().GetMapLayerCount(), 2);
}

TEST_F(MapFilesTest, ImagesWithWorldFilesGoToTheBottomNamedForTheWindow)
{
    ASSERT_NE(MakeLayer("old"), nullptr);
    MakeImageLayer(files.path(), "photo", 116.0, 40.0);
    const CString photo = CString::FromQString(files.filePath("photo.png"));
    view->OpenMap({photo}, 0);
    const CString name = ConstructLayerName(WindowTitle(), "", "photo.png", MapLayerImage);
    EXPECT_EQ(Manager().GetMapLayerNames(), (std::vector<CString>{"old", name}));
    EXPECT_FALSE(Manager().GetImageLayer(name).IsEmpty());
    EXPECT_NE(g_project->GetMapLayerSettingByName(name), nullptr);
    EXPECT_EQ(Manager().GetLayerFilePath(name), photo);

    // Without a world file the user is asked how to place it: cancelled, nothing is added and
    // nothing said. A world file of text is told.
    int asked = 0;
    afx::testing::SetModalDriver([&](CDialog&) { ++asked; });
    ASSERT_TRUE(QImage(4, 2, QImage::Format_RGB32).save(files.filePath("bare.png")));
    ASSERT_TRUE(QImage(4, 2, QImage::Format_RGB32).save(files.filePath("text.png")));
    ASSERT_TRUE(WriteTestFile(files.filePath("text.pngw"), "one\ntwo\nthree\nfour\nfive\nsix\n"));
    view->OpenMap({CString::FromQString(files.filePath("bare.png")), CString::FromQString(files.filePath("text.png"))},
                  0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Manager().GetMapLayerCount(), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Left(std::strlen("文件打开失败！请确认格式是否正确。\n")),
              "文件打开失败！请确认格式是否正确。\n");

    // Placed automatically, it opens with the world file that placement wrote.
    afx::testing::SetModalDriver([](CDialog& dialog) {
        afx::testing::PressButton(dialog, 3105);
        afx::testing::PressButton(dialog, IDOK);
    });
    const CString bare = CString::FromQString(files.filePath("bare.png"));
    view->OpenMap({bare}, 0);
    EXPECT_TRUE(QFile::exists(files.filePath("bare.pngw")));
    EXPECT_FALSE(Manager().GetImageLayer(ConstructLayerName(WindowTitle(), "", "bare.png", MapLayerImage)).IsEmpty());
}

TEST_F(MapFilesTest, FloorPlansAreNamedAfterTheirFoldersBelowTheIndoorFolder)
{
    struct Case {
        const char* folder;  // below the project's "Indoor Test" folder
        const char* image;
        const char* name;
        bool added;
    };
    const Case
        cases[] =
            {
                {"大楼/3F", "plan", "大楼_3F", true},
                {"大楼/3F", "other", "大楼_3F", false},  // the same floor's name is on the map now
                {"大楼/4F/扫描", "plan", "大楼_4F", true},
                {"大楼", "plan", "大楼_", true},
                {"", "plan", "_", true},
            };
    const QString indoor = QString::fromUtf8(g_project->GetPath().GetString()) + "/Indoor Test";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = indoor + "/" + QString::fromUtf8(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        MakeImageLayer(folder, c.image, 116.0, 40.0);
        const int before = Manager().GetMapLayerCount();
        view->OpenMap({CString::FromQString(folder + "/" + c.image + ".png")}, 1);
        EXPECT_EQ(Manager().GetMapLayerCount(), before + (c.added ? 1 : 0));
        EXPECT_FALSE(Manager().GetImageLayer(ConstructLayerName(WindowTitle(), "", c.name, MapLayerImage)).IsEmpty());
    }
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
