// Marker symbols drawn into small images: font characters from the glyph table, custom bitmap
// symbols with their fallback, and the legend's swatch of the same character through a CDC.
#include <gtest/gtest.h>

#include "../support/ImageInk.h"
#include "../support/MarkerFontCanvas.h"
#include "TestLayers.h"
#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/render/SymbolPainter.h"
#include "molib/symbols/BitmapSymbol.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoSymbol.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>

using namespace moLib;

namespace {

constexpr COLORREF red = 0x0000FF;
constexpr COLORREF blue = 0xFF0000;
constexpr int kCanvas = 40;

// A bitmap symbol kind of the tests' own.
class PictureSymbol : public BitmapSymbol {
public:
    [[nodiscard]] std::string_view GetProgID() const override { return "Tests.PictureSymbol"; }
};

CMoSymbol FontMarker(short character, COLORREF colour, short size)
{
    CMoSymbol symbol = MakeSymbol(moPointSymbol, moTrueTypeMarker, colour, size);
    symbol.SetCharacterIndex(character);
    return symbol;
}

// The symbol's marker stamped on the middle of a white canvas.
QImage Stamp(const CMoSymbol& symbol)
{
    QImage image(kCanvas, kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    SymbolPainter(symbol).DrawPoint(painter, QPointF(kCanvas / 2.0, kCanvas / 2.0));
    return image;
}

// Bounding box of the pixels that are clearly not white.
QRect Ink(const QImage& image)
{
    return InkBox(image, 200);
}

// Antialiased edges may add a pixel on any side of a box.
::testing::AssertionResult NearBox(const QRect& actual, const QRect& expected)
{
    const bool near = std::abs(actual.left() - expected.left()) <= 1 && std::abs(actual.top() - expected.top()) <= 1 &&
                      std::abs(actual.right() - expected.right()) <= 1 &&
                      std::abs(actual.bottom() - expected.bottom()) <= 1;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink " << actual.x() << "," << actual.y() << " " << actual.width() << "x"
                                         << actual.height() << " instead of " << expected.x() << "," << expected.y()
                                         << " " << expected.width() << "x" << expected.height();
}

int InkedPixels(const QImage& image)
{
    return InkPixels(image, 200);
}

// A picture whose left half is red and right half blue, twice as wide as high.
QImage TwoColourPicture()
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 4, 4, Qt::red);
    return picture;
}

// Font characters are sized in points: 12 points are 16 pixels.
TEST(MarkerSymbolTest, FontCharactersDrawTheirGlyphsInTheSymbolColour)
{
    const QImage dot = Stamp(FontMarker(35, red, 12));
    EXPECT_EQ(dot.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_TRUE(NearBox(Ink(dot), QRect(12, 12, 16, 16)));

    EXPECT_TRUE(Ink(Stamp(FontMarker(32, red, 12))).isNull()) << "character 32 hides the sample";

    const QImage ring = Stamp(FontMarker(33, red, 12));
    EXPECT_EQ(ring.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_TRUE(NearBox(Ink(ring), Ink(dot)));
}

TEST(MarkerSymbolTest, FontCharacterIgnoresTheOutline)
{
    CMoSymbol symbol = FontMarker(35, red, 16);
    symbol.SetOutline(TRUE);
    symbol.SetOutlineColor(blue);
    EXPECT_EQ(Stamp(symbol), Stamp(FontMarker(35, red, 16)));
}

TEST(MarkerSymbolTest, RotationTurnsTheGlyphCounterClockwise)
{
    CMoSymbol up = FontMarker(49, red, 15);
    up.SetRotation(90);
    const QImage turned = Stamp(up);
    const QImage left = Stamp(FontMarker(52, red, 15));
    // The turned marker is stamped from a larger image, so edges may shift by a pixel.
    const QRect a = Ink(turned);
    EXPECT_TRUE(NearBox(a, Ink(left)));
    // The tip points left: the left half of the ink holds the arrow head, wider than the shaft.
    EXPECT_GT(turned.pixel(a.left() + 2, 20), 0u);
    EXPECT_EQ(turned.pixel(a.left() + 3, a.top()), qRgb(255, 255, 255));
    EXPECT_EQ(turned.pixel(a.left() + 3, 20), qRgb(255, 0, 0));
}

TEST(MarkerSymbolTest, BitmapSymbolIsDrawnCentredWithItsLongerSideAtTheSize)
{
    CMoSymbol symbol = MakeSymbol(moPointSymbol, moCircleMarker, 0, 16);
    {
        auto picture = std::make_shared<PictureSymbol>();
        picture->SetImage(TwoColourPicture());
        symbol.SetCustom(picture.get());
    }  // the slot keeps the picture after its maker let go
    ASSERT_NE(symbol.GetCustom(), nullptr);
    const QImage image = Stamp(symbol);
    EXPECT_TRUE(NearBox(Ink(image), QRect(12, 16, 16, 8)));
    EXPECT_EQ(image.pixel(14, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(25, 20), qRgb(0, 0, 255));
}

TEST(MarkerSymbolTest, BitmapSymbolLoadsItsPictureFromAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("event.png");
    ASSERT_TRUE(TwoColourPicture().save(path));
    auto picture = std::make_shared<PictureSymbol>();
    ASSERT_TRUE(picture->LoadImage(path));
    CMoSymbol symbol = MakeSymbol(moPointSymbol, moCircleMarker, 0, 16);
    symbol.SetCustom(picture.get());
    EXPECT_TRUE(NearBox(Ink(Stamp(symbol)), QRect(12, 16, 16, 8)));
}

// Whatever stands in the slot without a picture, the symbol draws its plain marker.
TEST(MarkerSymbolTest, CustomSlotWithoutAPictureDrawsThePlainMarker)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("broken.bmp");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM not really a bitmap");
    }
    auto unreadable = std::make_shared<PictureSymbol>();
    EXPECT_FALSE(unreadable->LoadImage(garbage));
    auto missing = std::make_shared<PictureSymbol>();
    EXPECT_FALSE(missing->LoadImage(dir.filePath("absent.bmp")));
    const CMoPoint notASymbol = CMoPoint::Make(1, 2);

    const QImage plain = Stamp(FontMarker(35, red, 12));
    for (LPDISPATCH custom : {static_cast<LPDISPATCH>(unreadable.get()), static_cast<LPDISPATCH>(missing.get()),
                              notASymbol.GetDispatch(), static_cast<LPDISPATCH>(nullptr)}) {
        CMoSymbol symbol = FontMarker(35, red, 12);
        symbol.SetCustom(custom);
        EXPECT_EQ(Stamp(symbol), plain);
    }
}

// The legend draws a class's swatch as the symbol character in the marker font, its height the
// class's point size in pixels (12 points: -16); it shows the same shape, at the same pixel size,
// as the map's marker of that size.
TEST(MarkerSymbolTest, LegendSwatchShowsTheMapMarker)
{
    constexpr int side = 20;
    for (const int character : {35, 37, 49}) {
        MarkerFontCanvas canvas(side, -16, red);
        const char text[] = {static_cast<char>(character), '\0'};
        canvas.Draw(text, CRect(0, 0, side, side));
        const QImage swatch = canvas.Image();

        const QImage marker = Stamp(FontMarker(static_cast<short>(character), red, 12));
        EXPECT_TRUE(
            NearBox(Ink(swatch).translated(-Ink(swatch).topLeft()), Ink(marker).translated(-Ink(marker).topLeft())))
            << "character " << character;
        EXPECT_NEAR(InkedPixels(swatch), InkedPixels(marker), InkedPixels(marker) * 0.25) << "character " << character;
    }
}

// A point layer whose symbol carries a bitmap symbol shows the picture on the map.
TEST(MarkerSymbolTest, MapDrawsPointsWithTheirBitmapSymbol)
{
    QTemporaryDir dir;
    CMap1 map;
    OpenTestMapWindow(map);
    CMoMapLayer points = MakeLayer(dir.path(), "Events", moShapeTypePoint);
    AddShape(points, CMoShape(CMoPoint::Make(2, 2)));
    CMoSymbol symbol = MakeSymbol(moPointSymbol, moCircleMarker, 0, 16);
    auto picture = std::make_shared<PictureSymbol>();
    picture->SetImage(TwoColourPicture());
    symbol.SetCustom(picture.get());
    points.SetSymbol(symbol.GetDispatch());
    map.GetLayers().Add(points.GetDispatch());
    map.Refresh();
    const QImage image = map.GetWidget()->grab().toImage();
    // The point (2, 2) is the pixel (70, 80); the picture spans 16 x 8 pixels around it.
    EXPECT_EQ(image.pixelColor(64, 80), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(76, 80), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(70, 86), QColor(Qt::black));
}

// The roads of the event and sample layers: a value map whose value 1 draws a bitmap symbol
// (events) or the dot 35 (samples), and whose default symbol, character 32 of another font,
// hides every other value.
TEST(MarkerSymbolTest, ValueMapDrawsBitmapsAndDotsAndHidesTheRest)
{
    QTemporaryDir dir;
    CMap1 map;
    OpenTestMapWindow(map);
    CMoMapLayer points = MakeLayer(dir.path(), "Samples", moShapeTypePoint);
    CMoRecordset records = points.GetRecords();
    for (const long id : {1L, 2L}) {
        records.AddNew();
        records.GetFields().Item("ID").SetValue(id);
        records.GetFields().Item("Shape").SetValue(CMoShape(CMoPoint::Make(id == 1 ? 2 : 6, 2)));
        records.Update();
    }
    map.GetLayers().Add(points.GetDispatch());
    CMoFont font;
    font.SetName("Times New Roman");

    auto picture = std::make_shared<PictureSymbol>();
    picture->SetImage(TwoColourPicture());
    for (const bool bitmap : {true, false}) {
        CMoValueMapRenderer renderer;
        ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ValueMapRenderer"));
        renderer.SetField("ID");
        renderer.SetValueCount(1);
        renderer.SetValue(0, "1");
        CMoSymbol shown = renderer.GetSymbol(0);
        shown.SetSize(bitmap ? 16 : 12);
        if (bitmap) {
            shown.SetCustom(picture.get());
        }
        else {
            shown.SetStyle(moTrueTypeMarker);
            shown.SetCharacterIndex(35);
            shown.SetColor(red);
        }
        renderer.SetUseDefault(TRUE);
        CMoSymbol hidden = renderer.GetDefaultSymbol();
        hidden.SetStyle(moTrueTypeMarker);
        hidden.SetFont(font.GetFontDispatch());
        hidden.SetCharacterIndex(32);
        points.SetRenderer(renderer.GetDispatch());
        map.Refresh();
        const QImage image = map.GetWidget()->grab().toImage();

        // The point (2, 2) is the pixel (70, 80), the point (6, 2) the pixel (110, 80).
        EXPECT_EQ(image.pixelColor(64, 80), QColor(Qt::red)) << "bitmap " << bitmap;
        EXPECT_EQ(image.pixelColor(76, 80), bitmap ? QColor(Qt::blue) : QColor(Qt::red));
        EXPECT_TRUE(Ink(image.copy(90, 60, 40, 40)).isNull()) << "bitmap " << bitmap;
    }
}

}  // namespace
