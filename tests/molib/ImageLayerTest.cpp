// Image layers: placed by their world file (turned when it says so), refused when they cannot be
// placed, named after their file, held by the layer collection, drawn by the map control.

#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/raster/WorldFile.h"
#include "molib/data/wrappers/CMoLayers.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/MapTransform.h"
#include "molib/render/ImageLayerPainter.h"

#include <QPainter>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace moLib;

TEST(ImageLayerTest, ExtentComesFromTheWorldFileAndTheImageSize)
{
    QTemporaryDir dir;
    const QString image = dir.path() + "/plan.png";
    ASSERT_TRUE(QImage(4, 2, QImage::Format_RGB32).save(image));
    CMoImageLayer layer;
    ASSERT_TRUE(layer.CreateDispatch("MapObjects2.ImageLayer"));
    layer.SetFile(image.toUtf8().constData());
    EXPECT_TRUE(layer.GetExtent().IsEmpty());  // no world file yet

    QFile world(image + "w");
    ASSERT_TRUE(world.open(QIODevice::WriteOnly));
    world.write("0.5 \n0 \n0 \n-0.25 \n100.25 \n30.125 \n");
    world.close();
    layer.SetFile(image.toUtf8().constData());
    CMoRectangle extent = layer.GetExtent();
    ASSERT_FALSE(extent.IsEmpty());
    EXPECT_DOUBLE_EQ(extent.GetLeft(), 100.0);
    EXPECT_DOUBLE_EQ(extent.GetRight(), 102.0);
    EXPECT_DOUBLE_EQ(extent.GetTop(), 30.25);
    EXPECT_DOUBLE_EQ(extent.GetBottom(), 29.75);
    EXPECT_EQ(layer.GetName(), "plan.png");
    EXPECT_EQ(layer.GetLayerType(), moImageLayer);

    CMoLayers layers;
    EXPECT_TRUE(layers.Add(layer.GetDispatch()));
    layer.SetName("A_B");
    EXPECT_EQ(layers.Item("A_B"), layer.GetDispatch());
    layers.Remove(0);
    EXPECT_EQ(layers.GetCount(), 0);
}

namespace {

// Equal but for the last bits of the filter's fixed-point weights.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(WorldFileTest, ReadsSixNumbersAndRefusesEverythingElseWithTheReason)
{
    struct Case {
        QByteArray text;
        const char* refusal;  // a part of the reason; null when the file is read
    };
    const Case cases[] = {
        {"0.5 \n0 \n0 \n-0.25 \n100.25 \n30.125 \n", nullptr},
        {"+1\r\n0\r\n0\r\n-1e-6\r\n121.4\r\n31.2\r\n", nullptr},
        {"0 -1 -1 0 5 6", nullptr},  // turned by a quarter: no zero scale
        {"", "只有 0 个数"},
        {"1 0 0 -1 5", "只有 5 个数"},
        {"1 0 0 -1 5 6 7", "多于六个数"},
        {"1 0 0 abc 5 6", "第 4 个值（\"abc\"）"},
        {"1,5 0 0 -1 5 6", "第 1 个值"},
        {"nan 0 0 -1 5 6", "第 1 个值"},
        {"1 0 0 -1 1e400 6", "第 5 个值"},
        {"0 0 0 -1 5 6", "像素大小为 0"},
        {"1 0 0 0 5 6", "像素大小为 0"},
        {"1 2 0.5 1 5 6", "像素大小为 0"},  // steps along one line
        {QByteArray(5000, ' ') + "1 0 0 -1 5 6", "过长"},
        {"1e308 0 0 -1e308 5 6", "像素大小过大"},
        {"1e308 1e308 1e308 1e308 5 6", "像素大小过大"},
    };
    QTemporaryDir dir;
    const std::string image = (dir.path() + "/plan.bmp").toStdString();
    for (const Case& c : cases) {
        WriteText(QString::fromStdString(image) + "w", c.text);
        std::string why;
        const std::optional<WorldFile> world = WorldFile::Read(image, &why);
        if (!c.refusal) {
            EXPECT_TRUE(world) << c.text.constData() << ": " << why;
            continue;
        }
        EXPECT_FALSE(world) << c.text.constData();
        EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(WorldFile::Read(image + "-missing", &why));
    EXPECT_NE(why.find("无法打开文件"), std::string::npos) << why;
    // A FIFO would wait for a writer, a folder hold no text: neither is read.
    const std::string fifo = (dir.path() + "/fifo.bmp").toStdString();
    ASSERT_EQ(::mkfifo((fifo + "w").c_str(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(dir.path() + "/folder.bmpw"));
    for (const std::string& special : {fifo, (dir.path() + "/folder.bmp").toStdString()}) {
        EXPECT_FALSE(WorldFile::Read(special, &why));
        EXPECT_NE(why.find("不是普通文件"), std::string::npos) << why;
    }
}

TEST(ImageLayerTest, LayersThatCannotBePlacedAreRefusedWithTheirError)
{
    QTemporaryDir dir;
    const QString image = dir.path() + "/plan.png";
    ASSERT_TRUE(QImage(4, 2, QImage::Format_RGB32).save(image));
    WriteText(image + "w", "1 0 0 0 100 30");
    CMoImageLayer layer;
    ASSERT_TRUE(layer.CreateDispatch("MapObjects2.ImageLayer"));
    layer.SetFile(image.toUtf8().constData());
    EXPECT_NE(layer.GetError().Find("像素大小为 0"), -1) << layer.GetError().GetString();
    CMoLayers layers;
    EXPECT_FALSE(layers.Add(layer.GetDispatch()));

    // A picture that is no image: the file's text is never decoded as pixels.
    const QString fake = dir.path() + "/fake.jpg";
    WriteText(fake, "not a picture");
    WriteText(fake + "w", "1 0 0 -1 100 30");
    layer.SetFile(fake.toUtf8().constData());
    EXPECT_NE(layer.GetError().Find("无法读取"), -1) << layer.GetError().GetString();
    EXPECT_FALSE(layers.Add(layer.GetDispatch()));
    EXPECT_EQ(layers.GetCount(), 0);

    WriteText(image + "w", "1 0 0 -1 100 30");
    layer.SetFile(image.toUtf8().constData());
    EXPECT_TRUE(layer.GetError().IsEmpty());
    EXPECT_TRUE(layers.Add(layer.GetDispatch()));
}

// The map window shows x -5..15 and y 0..10 at ten pixels per unit: pixel (10 (x + 5), 10 (10 - y)).
class ImageLayerDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { OpenTestMapWindow(map); }

    // Adds the image with that world file to the map and returns the drawn window.
    QImage Draw(const QImage& raster, const QByteArray& world, const char* name = "raster.png")
    {
        const QString path = dir.path() + "/" + name;
        EXPECT_TRUE(raster.save(path));
        WriteText(path + "w", world);
        layer = CMoImageLayer();
        EXPECT_TRUE(layer.CreateDispatch("MapObjects2.ImageLayer"));
        layer.SetFile(path.toUtf8().constData());
        EXPECT_TRUE(map.GetLayers().Add(layer.GetDispatch())) << layer.GetError().GetString();
        map.Refresh();
        return map.GetWidget()->grab().toImage();
    }

    QTemporaryDir dir;
    CMap1 map;
    CMoImageLayer layer;
};

TEST_F(ImageLayerDrawingTest, CornerPixelsLandWhereTheWorldFilePutsThem)
{
    QImage raster(4, 2, QImage::Format_RGB32);
    raster.fill(Qt::gray);
    raster.setPixelColor(0, 0, Qt::red);
    raster.setPixelColor(3, 0, Qt::green);
    raster.setPixelColor(0, 1, Qt::blue);
    raster.setPixelColor(3, 1, Qt::yellow);
    // One unit per pixel, the upper-left pixel centred on (0.5, 9.5): x 0..4, y 8..10, which is
    // window pixels 50..90 x 0..20.
    const QImage shot = Draw(raster, "1 \n0 \n0 \n-1 \n0.5 \n9.5 \n");
    struct Probe {
        int x, y;
        QColor colour;
    };
    // Pixels between raster pixels are blended by the filter; the outer corners are not.
    const Probe probes[] = {
        {50, 0, Qt::red},   {89, 0, Qt::green}, {50, 19, Qt::blue},  {89, 19, Qt::yellow},
        {70, 10, Qt::gray}, {49, 5, Qt::white}, {90, 15, Qt::white}, {55, 20, Qt::white},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(shot.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;

    const CMoRectangle extent = map.GetFullExtent();
    EXPECT_DOUBLE_EQ(extent.GetLeft(), 0.0);
    EXPECT_DOUBLE_EQ(extent.GetTop(), 10.0);
    EXPECT_DOUBLE_EQ(extent.GetRight(), 4.0);
    EXPECT_DOUBLE_EQ(extent.GetBottom(), 8.0);

    layer.SetVisible(FALSE);
    map.Refresh();
    EXPECT_EQ(map.GetWidget()->grab().toImage().pixelColor(55, 5), QColor(Qt::white));
}

TEST_F(ImageLayerDrawingTest, RotationTermsTurnTheImage)
{
    QImage raster(2, 1, QImage::Format_RGB32);
    raster.setPixelColor(0, 0, Qt::red);
    raster.setPixelColor(1, 0, Qt::blue);
    // Turned a quarter clockwise: columns run south, rows run west. The outer corner of the
    // upper-left pixel is (6, 10): red covers x 5..6, y 9..10 and blue y 8..9 below it.
    const QImage shot = Draw(raster, "0 \n-1 \n-1 \n0 \n5.5 \n9.5 \n");
    EXPECT_EQ(shot.pixelColor(109, 0), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(100, 1), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(109, 19), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(100, 18), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(99, 5), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(110, 5), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(105, 20), QColor(Qt::white));
    const CMoRectangle extent = layer.GetExtent();
    EXPECT_DOUBLE_EQ(extent.GetLeft(), 5.0);
    EXPECT_DOUBLE_EQ(extent.GetRight(), 6.0);
    EXPECT_DOUBLE_EQ(extent.GetBottom(), 8.0);
    EXPECT_DOUBLE_EQ(extent.GetTop(), 10.0);
}

TEST_F(ImageLayerDrawingTest, StronglyReducedImageShowsTheAverageOfItsPixels)
{
    // Every fourth column black: three quarters white on average. Drawn 64 -> 4 pixels, a plain
    // filtered sample would land between a white and a black column and give half grey.
    QImage raster(64, 64, QImage::Format_RGB32);
    raster.fill(Qt::white);
    for (int x = 0; x < 64; x += 4)
        for (int y = 0; y < 64; ++y)
            raster.setPixelColor(x, y, Qt::black);
    const QImage shot = Draw(raster, "0.00625 0 0 -0.00625 0.003125 9.996875");
    const int value = shot.pixelColor(52, 2).red();
    EXPECT_GT(value, 175);
    EXPECT_LT(value, 210);
}

TEST_F(ImageLayerDrawingTest, HugelyMagnifiedImageFillsTheWindowWithItsPixel)
{
    // 1000 units per pixel, viewed a thousandth of a unit wide: each pixel is fifty million
    // window pixels across.
    QImage raster(2, 2, QImage::Format_RGB32);
    raster.setPixelColor(0, 0, Qt::red);
    raster.setPixelColor(1, 0, Qt::green);
    raster.setPixelColor(0, 1, Qt::blue);
    raster.setPixelColor(1, 1, Qt::yellow);
    map.SetExtent(CMoRectangle::Make(-500.001, 499.999, -499.999, 500.001));  // in the red pixel
    QImage shot = Draw(raster, "1000 0 0 -1000 -500 500");
    for (const QPoint at : {QPoint(0, 0), QPoint(199, 99), QPoint(100, 50)})
        EXPECT_TRUE(Near(shot.pixelColor(at), Qt::red)) << at.x() << "," << at.y();
    map.SetExtent(CMoRectangle::Make(499.999, -500.001, 500.001, -499.999));  // in the yellow one
    shot = map.GetWidget()->grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(199, 99), QPoint(100, 50)})
        EXPECT_TRUE(Near(shot.pixelColor(at), Qt::yellow)) << at.x() << "," << at.y();
}

TEST_F(ImageLayerDrawingTest, AWindowDrawnInBandsAtOnceIsTheWindowDrawnWhole)
{
    // A gradient under a grid, placed by a turning world file and shown at a scale between two
    // levels: every window pixel is filtered from several image pixels.
    QImage raster(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            raster.setPixel(x, y, x % 17 == 0 || y % 13 == 0 ? 0xFF102030 : qRgb(x % 256, y % 256, (x * y) % 256));
    Draw(raster, "0.031 0.004 0.003 -0.029 -4.9 9.9");
    const MapTransform transform(MapBounds{-5, 0, 15, 10}, 900, 450);
    // Whole: a clip keeps the painter from drawing straight into the pixels.
    QImage whole(900, 450, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        painter.setClipRect(whole.rect());
        DrawImageLayer(painter, layer, transform);
    }
    QImage bands(900, 450, QImage::Format_ARGB32_Premultiplied);
    bands.fill(Qt::white);
    {
        QPainter painter(&bands);
        DrawImageLayer(painter, layer, transform);
    }
    EXPECT_NE(whole.pixel(225, 135), 0xFFFFFFFFu);  // map (0, 7), on the image
    EXPECT_TRUE(whole == bands);
}

}  // namespace
