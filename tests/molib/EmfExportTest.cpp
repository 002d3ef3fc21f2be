// The map exported as an enhanced metafile: its records read back, and the file read by an
// outside program (LibreOffice), which must draw the same map.
#include <gtest/gtest.h>

#include "EmfRecords.h"
#include "TestLayers.h"
#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/control/ExportType.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <iostream>

using namespace moLib;
using namespace moLib::emftest;

namespace {

constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kMagenta = 0xFF00FF;
const QColor kOrange(255, 128, 0);
const char* const kLabel = "测试标签 A1";

// The after-draw callback: a magenta box over map (-4..-2, 6..8) and a label at (12, 8).
class AfterDrawOwner : public IMapEvents {
public:
    explicit AfterDrawOwner(CMap1& map) : m_map(map)
    {
        EXPECT_TRUE(m_text.CreateDispatch("MapObjects2.TextSymbol"));
        CMoFont font;
        font.SetName("宋体");
        font.SetSize(12);
        m_text.SetFont(font.GetFontDispatch());
    }
    void OnAfterTrackingLayerDraw(CDC*) override
    {
        m_map.DrawShape(CMoShape(CMoRectangle::Make(-4, 6, -2, 8)),
                        MakeSymbol(moFillSymbol, moSolidFill, kMagenta, 1).GetDispatch());
        m_map.DrawText(kLabel, CMoShape(CMoPoint::Make(12, 8)), m_text.GetDispatch());
    }

private:
    CMap1& m_map;
    CMoTextSymbol m_text;
};

// The 200 x 100 test window (ten pixels a map unit, x -5..15): a blue zone at pixels
// 110..130 x 20..80, a green route along y 90 from x 10 to 90, red markers at (50..70, 50),
// the tracking layer's event at (150, 50), the callback's magenta box at 10..30 x 20..40, an
// orange image at 10..30 x 55..75.
class EmfExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        map.SetEventSink(&owner);
        CMoMapLayer zones = MakeLayer(dir.path(), "Zones", moShapeTypePolygon);
        AddShape(zones, CMoShape(CMoPolygon::Make(PathData({6, 2, 8, 2, 8, 8, 6, 8, 6, 2}, {0}))));
        zones.SetSymbol(MakeSymbol(moFillSymbol, moSolidFill, kBlue, 1).GetDispatch());
        CMoMapLayer route = MakeLayer(dir.path(), "Route", moShapeTypeLine);
        AddShape(route, CMoShape(CMoLine::Make(PathData({-4, 1, 4, 1}, {0}))));
        route.SetSymbol(MakeSymbol(moLineSymbol, moSolidLine, kGreen, 3).GetDispatch());
        CMoMapLayer samples = MakeLayer(dir.path(), "Samples", moShapeTypePoint);
        for (const double x : {0.0, 1.0, 2.0})
            AddShape(samples, CMoShape(CMoPoint::Make(x, 5)));
        samples.SetSymbol(MakeSymbol(moPointSymbol, moCircleMarker, kRed, 8).GetDispatch());
        for (CMoMapLayer* layer : {&samples, &route, &zones})
            map.GetLayers().Add(layer->GetDispatch());
        // A 2 x 2 orange raster over map (-4..-2, 2.5..4.5).
        QImage raster(2, 2, QImage::Format_RGB32);
        raster.fill(kOrange);
        const QString rasterPath = dir.filePath("raster.png");
        ASSERT_TRUE(raster.save(rasterPath));
        QFile world(rasterPath + "w");
        ASSERT_TRUE(world.open(QIODevice::WriteOnly));
        world.write("1\n0\n0\n-1\n-3.5\n4\n");
        world.close();
        ASSERT_TRUE(image.CreateDispatch("MapObjects2.ImageLayer"));
        image.SetFile(rasterPath.toUtf8().constData());
        ASSERT_TRUE(map.GetLayers().Add(image.GetDispatch()));
        CMoTrackingLayer& tracking = map.GetTrackingLayer();
        tracking.SetSymbolCount(1);
        CMoSymbol event = tracking.GetSymbol(0);
        event.SetSymbolType(moPointSymbol);
        event.SetStyle(moSquareMarker);
        event.SetColor(0x00FFFF);
        event.SetSize(10);
        tracking.AddEvent(CMoShape(CMoPoint::Make(10, 5)), 0);
    }

    QString Path(const char* name) const { return out.filePath(QString::fromUtf8(name)); }

    QByteArray Export(const char* name, double scale = 1.0)
    {
        const QString path = Path(name);
        EXPECT_TRUE(map.ExportMap(moExportEMF, path.toUtf8().constData(), scale));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir;
    QTemporaryDir out;
    CMap1 map;
    AfterDrawOwner owner{map};
    CMoImageLayer image;
};

// Records that draw over the pixel.
int DrawnAt(const std::vector<Record>& records, const QPoint& pixel)
{
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const Record& record) { return DrawnPixels(record).contains(pixel); }));
}

// Whether a brush of the colour (COLORREF) is created.
bool HasBrush(const std::vector<Record>& records, COLORREF colour)
{
    const std::vector<Record> brushes = OfType(records, kCreateBrush);
    return std::any_of(brushes.begin(), brushes.end(), [&](const Record& brush) { return brush.U32(16) == colour; });
}

TEST_F(EmfExportTest, RecordsReadBackAsAWellFormedMetafile)
{
    const QByteArray file = Export("地图.emf");
    const std::vector<Record> records = ReadRecords(file);
    ASSERT_GE(records.size(), 3u);
    qsizetype total = 0;
    for (const Record& record : records)
        total += record.bytes.size();
    EXPECT_EQ(total, file.size()) << "a record's size does not add up";

    const Record& header = records.front();
    ASSERT_EQ(header.type, kHeader);
    EXPECT_EQ(header.U32(4), 108u);
    EXPECT_EQ(header.U32(40), 0x464D4520u);
    EXPECT_EQ(header.U32(48), static_cast<std::uint32_t>(file.size()));
    EXPECT_EQ(header.U32(52), records.size());
    EXPECT_EQ(records.back().type, kEof);
    EXPECT_EQ(OfType(records, kEof).size(), 1u);
    // Bounds: what is drawn, inside the 200 x 100 picture (the background covers it all).
    EXPECT_EQ(RectAt(header, 8), QRect(0, 0, 200, 100));
    // Frame in 0.01 mm at 96 dpi; a reference device that holds the picture at exactly 96 pixels
    // an inch (readers place the picture by its pixels per millimetre).
    EXPECT_NEAR(header.I32(32), 200 * 2540 / 96, 2);
    EXPECT_NEAR(header.I32(36), 100 * 2540 / 96, 2);
    EXPECT_GE(header.I32(72), 200);
    EXPECT_GE(header.I32(76), 100);
    EXPECT_EQ(header.I32(72) * 254, header.I32(80) * 960);
    EXPECT_EQ(header.I32(76) * 254, header.I32(84) * 960);
    EXPECT_EQ(header.I32(100), header.I32(80) * 1000);
    EXPECT_EQ(HandleErrors(records), QStringList());

    // The layers, the tracking layer's event and the after-draw callback's drawing and label.
    for (const QPoint at : {QPoint(120, 50), QPoint(50, 90), QPoint(50, 50), QPoint(60, 50), QPoint(70, 50),
                            QPoint(150, 50), QPoint(20, 30), QPoint(20, 65)})
        EXPECT_GE(DrawnAt(records, at), 2) << "nothing over the background at " << at.x() << "," << at.y();
    EXPECT_EQ(DrawnAt(records, QPoint(90, 70)), 1) << "only the background";
    EXPECT_TRUE(HasBrush(records, kBlue));
    EXPECT_TRUE(HasBrush(records, kMagenta));
    const std::vector<Record> pens = OfType(records, kExtCreatePen);
    EXPECT_TRUE(std::any_of(pens.begin(), pens.end(), [](const Record& pen) {
        return pen.U32(32) == 3 * 16 && pen.U32(40) == kGreen;
    })) << "the route's pen: 3 pixels, green";
    QString label;
    for (const QString& run : Texts(records))
        label += run;
    EXPECT_EQ(label, QString::fromUtf8(kLabel));
    EXPECT_FALSE(OfType(records, kCreateFont).empty());

    // The zone is written as its ring, in sixteenths of a pixel.
    const std::vector<Record> polygons = OfType(records, kPolygon16);
    EXPECT_TRUE(std::any_of(polygons.begin(), polygons.end(), [](const Record& polygon) {
        return polygon.U32(24) == 5 && polygon.I16(28) == 110 * 16 && polygon.I16(30) == 80 * 16 &&
               polygon.I16(36) == 130 * 16 && polygon.I16(38) == 20 * 16;
    }));
    EXPECT_FALSE(OfType(records, kPolyline16).empty());
    // Markers are shapes too: only the image layer is a bitmap.
    EXPECT_EQ(OfType(records, kEllipse).size(), 3u);
    EXPECT_TRUE(OfType(records, kAlphaBlend).empty());
    const std::vector<Record> bitmaps = OfType(records, kStretchDibits);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(DrawnPixels(bitmaps.front()), QRect(10, 55, 20, 20));

    // The scale factor scales the picture, not the drawing's place in it.
    const std::vector<Record> twice = ReadRecords(Export("twice.emf", 2.0));
    ASSERT_FALSE(twice.empty());
    EXPECT_NEAR(twice.front().I32(32), 400 * 2540 / 96, 2);
    EXPECT_NEAR(twice.front().I32(36), 200 * 2540 / 96, 2);
    EXPECT_GE(DrawnAt(twice, QPoint(240, 100)), 2);
    EXPECT_EQ(DrawnAt(twice, QPoint(180, 140)), 1);
}

TEST_F(EmfExportTest, LibreOfficeDrawsTheExportedMap)
{
    const QString office = QStandardPaths::findExecutable("libreoffice");
    ASSERT_FALSE(office.isEmpty()) << "libreoffice is not on PATH: scripts/setup installs it (libreoffice-draw)";
    // A grey background marks the picture on the page that the conversion makes.
    map.SetBackColor(0xC0C0C0);
    Export("map.emf");
    QTemporaryDir profile;
    QProcess convert;
    convert.setWorkingDirectory(out.path());
    convert.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    convert.start(office, {"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(), "--headless",
                           "--convert-to", "png", "--outdir", out.path(), Path("map.emf")});
    ASSERT_TRUE(convert.waitForStarted(10000));
    if (!convert.waitForFinished(120000)) {
        convert.kill();
        convert.waitForFinished();
        FAIL() << "libreoffice took more than 120 s to convert the picture";
    }
    const QByteArray log = convert.readAll();
    ASSERT_EQ(convert.exitCode(), 0) << log.constData();
    std::cout << "[ conversion ] " << clock.elapsed() << " ms, " << QFileInfo(Path("map.emf")).size() << " bytes of EMF"
              << std::endl;

    const QImage page(Path("map.png"));
    ASSERT_FALSE(page.isNull()) << log.constData();
    // The picture: the box of grey pixels.
    QRect picture;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0))
                picture |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(picture.isEmpty()) << "no map on the converted page";
    EXPECT_NEAR(picture.width() / double(picture.height()), 2.0, 0.1);
    const double scale = picture.width() / 200.0;
    const auto at = [&](double x, double y) {
        return page.pixelColor(picture.left() + static_cast<int>(x * scale),
                               picture.top() + static_cast<int>(y * scale));
    };
    EXPECT_EQ(at(120, 50), QColor(Qt::blue)) << "the zone";
    EXPECT_EQ(at(20, 30), QColor(Qt::magenta)) << "the after-draw callback's box";
    EXPECT_EQ(at(150, 50), QColor(Qt::yellow)) << "the tracking layer's event";
    EXPECT_EQ(at(50, 90).green(), 255) << "the route";
    EXPECT_GT(at(60, 50).red(), 200) << "a marker";
    EXPECT_LT(at(60, 50).green(), 60) << "a marker";
    EXPECT_EQ(at(20, 65), kOrange) << "the image layer";
    EXPECT_EQ(at(90, 70), QColor(0xC0, 0xC0, 0xC0)) << "the background";
    // The label: dark strokes around its anchor at (170, 20).
    int dark = 0;
    for (double x = 135; x < 200; x += 0.5) {
        for (double y = 10; y < 30; y += 0.5)
            dark += at(x, y).lightness() < 80 ? 1 : 0;
    }
    EXPECT_GT(dark, 40) << "the label";
}

TEST_F(EmfExportTest, FailuresLeaveNoFile)
{
    const QString missingFolder = Path("no such folder/map.emf");
    EXPECT_FALSE(map.ExportMap(moExportEMF, missingFolder.toUtf8().constData(), 1.0));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    // A folder in the file's place.
    ASSERT_TRUE(QDir(out.path()).mkdir("folder.emf"));
    EXPECT_FALSE(map.ExportMap(moExportEMF, Path("folder.emf").toUtf8().constData(), 1.0));
    EXPECT_TRUE(QFileInfo(Path("folder.emf")).isDir());

    // A bad scale factor keeps an existing file as it was.
    QFile kept(Path("kept.emf"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("old");
    kept.close();
    for (const double scale : {0.0, -1.0, 1e9})
        EXPECT_FALSE(map.ExportMap(moExportEMF, Path("kept.emf").toUtf8().constData(), scale)) << scale;
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"kept.emf"});

    CMap1 noWindow;
    EXPECT_FALSE(noWindow.ExportMap(moExportEMF, Path("none.emf").toUtf8().constData(), 1.0));
    EXPECT_FALSE(QFileInfo::exists(Path("none.emf")));
}

}  // namespace
