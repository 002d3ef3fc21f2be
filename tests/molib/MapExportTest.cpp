// Pictures of the map control: BMP and JPEG files, the clipboard copy and printing into a DC.
#include <gtest/gtest.h>

#include "../support/PrintedPage.h"
#include "TestLayers.h"
#include "TestMapWindow.h"
#include "afx/frames/Printing.h"
#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "afx/transfer/Clipboard.h"
#include "molib/control/CMap1.h"
#include "molib/control/ExportType.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/render/CMoLabelPlacer.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <sys/stat.h>

using namespace moLib;

namespace {

// Red square over map (1..2, 1..2) in the after-draw callback.
class AfterDrawOwner : public IMapEvents {
public:
    explicit AfterDrawOwner(CMap1& map) : m_map(map) {}
    void OnAfterTrackingLayerDraw(CDC*) override
    {
        m_map.DrawShape(CMoShape(CMoRectangle::Make(1, 1, 2, 2)),
                        MakeSymbol(moFillSymbol, moSolidFill, 0x0000FF, 1).GetDispatch());
    }

private:
    CMap1& m_map;
};

// "2000" at map (5, 2) in the after-draw callback.
class AfterDrawTextOwner : public IMapEvents {
public:
    AfterDrawTextOwner(CMap1& map, const CMoTextSymbol& text) : m_map(map), m_text(text) {}
    void OnAfterTrackingLayerDraw(CDC*) override
    {
        m_map.DrawText("2000", CMoShape(CMoPoint::Make(5, 2)), m_text.GetDispatch());
    }

private:
    CMap1& m_map;
    CMoTextSymbol m_text;
};

// The test window (200 x 100, ten pixels a map unit) with a blue square 6..8 x 2..8: blue at
// pixel (120, 30); the callback's red at (65, 85); white elsewhere, e.g. (100, 50).
class MapExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        map.SetEventSink(&owner);
        CMoMapLayer zones = MakeLayer(dir.path(), "Zones", moShapeTypePolygon);
        AddShape(zones, CMoShape(CMoPolygon::Make(PathData({6, 2, 8, 2, 8, 8, 6, 8, 6, 2}, {0}))));
        zones.SetSymbol(MakeSymbol(moFillSymbol, moSolidFill, 0xFF0000, 1).GetDispatch());
        map.GetLayers().Add(zones.GetDispatch());
    }

    std::string Path(const char* name) const { return out.filePath(QString::fromUtf8(name)).toStdString(); }

    // The map printed on the whole of one page into the PDF file.
    bool PrintToPdf(const std::string& pdfPath)
    {
        afx::SetPrintDialogHook([&](const CPrintInfo&) {
            afx::PrintDialogAnswer answer;
            answer.pdfFile = pdfPath;
            return answer;
        });
        afx::PrintCallbacks callbacks;
        bool printed = false;
        callbacks.print = [&](CDC* dc, CPrintInfo* info) {
            printed = map.PrintMap(dc->GetSafeHdc(), 0, 0, info->m_rectDraw.Width(), info->m_rectDraw.Height());
        };
        const BOOL done = afx::PrintDocument(callbacks, "map");
        afx::SetPrintDialogHook({});
        return done && printed;
    }

    static void ExpectMapPixels(const QImage& image, int x0, int y0, int scale)
    {
        const auto at = [&](int x, int y) { return image.pixelColor(x0 + x * scale, y0 + y * scale); };
        EXPECT_EQ(at(120, 30), QColor(Qt::blue));
        EXPECT_EQ(at(65, 85), QColor(Qt::red));
        EXPECT_EQ(at(100, 50), QColor(Qt::white));
    }

    QTemporaryDir dir;  // the layer
    QTemporaryDir out;  // the pictures
    CMap1 map;
    AfterDrawOwner owner{map};
};

TEST_F(MapExportTest, BmpAndJpegFilesHoldTheMapAndTheAfterDrawDrawing)
{
    ASSERT_TRUE(map.ExportMap(moExportBMP, Path("地图.bmp").c_str(), 1.0));
    const QImage bmp(QString::fromStdString(Path("地图.bmp")), "BMP");
    ASSERT_EQ(bmp.size(), QSize(200, 100));
    ExpectMapPixels(bmp, 0, 0, 1);

    ASSERT_TRUE(map.ExportMapToJpeg(Path("fine.jpg").c_str(), 100, FALSE, 1.0, FALSE));
    ASSERT_TRUE(map.ExportMapToJpeg(Path("coarse.jpg").c_str(), 5, FALSE, 1.0, FALSE));
    const QImage jpeg(QString::fromStdString(Path("fine.jpg")), "JPEG");
    ASSERT_EQ(jpeg.size(), QSize(200, 100));
    // Lossy: colours near the expected ones, away from the edges.
    const auto near = [](QColor actual, QColor expected) {
        return std::abs(actual.red() - expected.red()) < 16 && std::abs(actual.green() - expected.green()) < 16 &&
               std::abs(actual.blue() - expected.blue()) < 16;
    };
    EXPECT_TRUE(near(jpeg.pixelColor(120, 30), Qt::blue));
    EXPECT_TRUE(near(jpeg.pixelColor(65, 85), Qt::red));
    EXPECT_LT(QFileInfo(QString::fromStdString(Path("coarse.jpg"))).size(),
              QFileInfo(QString::fromStdString(Path("fine.jpg"))).size());

    // The scale factor scales the picture.
    ASSERT_TRUE(map.ExportMap(moExportBMP, Path("double.bmp").c_str(), 2.0));
    const QImage twice(QString::fromStdString(Path("double.bmp")));
    ASSERT_EQ(twice.size(), QSize(400, 200));
    ExpectMapPixels(twice, 0, 0, 2);
}

TEST_F(MapExportTest, FailuresAreReportedAndLeaveNoFile)
{
    const std::string missingFolder = Path("no such folder/map.bmp");
    EXPECT_FALSE(map.ExportMap(moExportBMP, missingFolder.c_str(), 1.0));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missingFolder)));

    // Bad arguments write nothing; an existing file is kept as it was.
    QFile kept(QString::fromStdString(Path("kept.bmp")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("old");
    kept.close();
    EXPECT_FALSE(map.ExportMap(7, Path("kept.bmp").c_str(), 1.0));  // no such picture type
    EXPECT_FALSE(map.ExportMap(moExportBMP, Path("kept.bmp").c_str(), 0.0));
    EXPECT_FALSE(map.ExportMapToJpeg(Path("kept.bmp").c_str(), 101, FALSE, 1.0, FALSE));
    EXPECT_FALSE(map.ExportMap(moExportBMP, nullptr, 1.0));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"kept.bmp"});

    // A FIFO or a folder where the picture would go is neither written into nor renamed over.
    const std::string fifo = Path("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(Path("folder.jpg"))));
    EXPECT_FALSE(map.ExportMap(moExportBMP, fifo.c_str(), 1.0));
    EXPECT_FALSE(map.ExportMapToJpeg(Path("folder.jpg").c_str(), 85, FALSE, 1.0, FALSE));
    EXPECT_FALSE(map.ExportMap(moExportEMF, fifo.c_str(), 1.0));
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("folder.jpg"))).isDir());

    CMap1 noWindow;
    EXPECT_FALSE(noWindow.ExportMap(moExportBMP, Path("none.bmp").c_str(), 1.0));
    EXPECT_FALSE(noWindow.CopyMap(1.0));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("none.bmp"))));
}

TEST_F(MapExportTest, CopyMapPutsTheBitmapOnTheClipboard)
{
    ASSERT_TRUE(map.CopyMap(1.0));
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    CBitmap* bitmap = CBitmap::FromHandle(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_TRUE(bitmap->GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 200);
    EXPECT_EQ(info.bmHeight, 100);
    // Busy clipboard: the copy fails.
    EXPECT_FALSE(map.CopyMap(1.0));
    CloseClipboard();
    ExpectMapPixels(QGuiApplication::clipboard()->image(), 0, 0, 1);
}

TEST_F(MapExportTest, PrintMapFitsTheMapIntoTheRectangleKeepingItsAspect)
{
    QImage page(500, 400, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::gray);
    {
        QPainter painter(&page);
        const std::unique_ptr<CDC> dc = CDC::FromPainter(&painter);
        // 400 x 400 at (50, 0): the 2:1 map becomes 400 x 200, centred at y 100.
        ASSERT_TRUE(map.PrintMap(dc->GetSafeHdc(), 50, 0, 400, 400));
        EXPECT_FALSE(map.PrintMap(dc->GetSafeHdc(), 50, 0, 0, 400));
    }
    ExpectMapPixels(page, 50, 100, 2);
    EXPECT_EQ(page.pixelColor(250, 50), QColor(Qt::gray));
    EXPECT_EQ(page.pixelColor(250, 350), QColor(Qt::gray));
    EXPECT_EQ(page.pixelColor(20, 200), QColor(Qt::gray));
}

TEST_F(MapExportTest, PrintsOnePdfPage)
{
    const std::string pdfPath = Path("map.pdf");
    ASSERT_TRUE(PrintToPdf(pdfPath));
    QFile pdf(QString::fromStdString(pdfPath));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 1"));
}

// Text keeps its size in points on the page, however far the window's picture is scaled to fill
// it: the labels of a label placer and a text of the after-draw callback are as high on paper as on
// the window, and none is left out.
TEST_F(MapExportTest, PrintedTextKeepsItsSizeInPoints)
{
    CMoFont font;
    font.SetSize(20);
    CMoTextSymbol text = CMoTextSymbol::Make();
    text.SetFont(font.GetFontDispatch());
    CMoMapLayer sites = MakeLayer(dir.path(), "Sites", moShapeTypePoint);
    AddShape(sites, CMoShape(CMoPoint::Make(0, 8)));
    AddShape(sites, CMoShape(CMoPoint::Make(10, 8)));
    CMoLabelPlacer labels;
    ASSERT_TRUE(labels.CreateDispatch("MapObjects2.LabelPlacer"));
    labels.SetField("ID");
    labels.GetDefaultSymbol().SetFont(font.GetFontDispatch());
    sites.SetRenderer(labels.GetDispatch());
    map.GetLayers().Add(sites.GetDispatch());
    AfterDrawTextOwner textOwner(map, text);
    map.SetEventSink(&textOwner);

    // Heights in inches of the words, from left to right.
    const auto heights = [](const QImage& picture, int dpi) {
        std::vector<QRect> words = InkWords(picture, picture.rect(), dpi / 10, picture.width());
        std::sort(words.begin(), words.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
        std::vector<double> inches;
        for (const QRect& word : words)
            inches.push_back(static_cast<double>(word.height()) / dpi);
        return inches;
    };
    ASSERT_TRUE(map.ExportMap(moExportBMP, Path("window.bmp").c_str(), 1.0));
    const std::vector<double> onWindow =
        heights(QImage(QString::fromStdString(Path("window.bmp"))), map.GetWidget()->logicalDpiY());
    ASSERT_EQ(onWindow.size(), 3u);

    const std::string pdf = Path("text.pdf");
    ASSERT_TRUE(PrintToPdf(pdf));
    constexpr int dpi = 144;
    const QImage page = RenderPdfPage(QString::fromStdString(pdf), dpi);
    ASSERT_FALSE(page.isNull());
    const std::vector<double> onPaper = heights(page, dpi);
    ASSERT_EQ(onPaper.size(), onWindow.size());
    for (std::size_t i = 0; i < onPaper.size(); ++i)
        EXPECT_NEAR(onPaper[i], onWindow[i], onWindow[i] * 0.1) << i;
}

}  // namespace
