// Vector layers drawn by the map control: symbols, drawing order, visibility, bad coordinates.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/symbols/CMoSymbol.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <limits>

using namespace moLib;

namespace {

// Draws small point and polygon layers through the map control and reads single pixels of the
// grabbed window to see which symbol or layer won there. The fixture makes the layers but does not
// add them to the map. Each test gives them symbols where it needs to, adds them in the order it
// wants and takes a picture with Shot, which redraws the map first.
constexpr COLORREF red = 0x0000FF;
// COLORREF keeps red in the lowest byte, the reverse of the usual RRGGBB notation.
constexpr COLORREF blue = 0xFF0000;

// The window shows x -5..15 and y 0..10 at ten pixels per unit, so map (x, y) is at pixel (10 (x +
// 5), 10 (10 - y)).
class MapDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        points = MakeLayer(dir.path(), "Points", moShapeTypePoint);
        AddShape(points, CMoShape(CMoPoint::Make(2, 2)));
        // A shape with a NaN coordinate stays in the layer for each test that draws it, and must
        // not keep the good point from being drawn.
        AddShape(points, CMoShape(CMoPoint::Make(std::numeric_limits<double>::quiet_NaN(), 5)));
        zones = MakeLayer(dir.path(), "Zones", moShapeTypePolygon);
        AddShape(zones, CMoShape(CMoPolygon::Make(PathData({6, 2, 8, 2, 8, 8, 6, 8, 6, 2}, {0}))));
    }

    QImage Shot()
    {
        // The control keeps its drawn map, so without a refresh a changed symbol would not show in
        // the picture.
        map.Refresh();
        return map.GetWidget()->grab().toImage();
    }

    // Declared first and so destroyed last, after the map and layers that use the folder.
    QTemporaryDir dir;
    CMap1 map;
    CMoMapLayer points;
    CMoMapLayer zones;
};

TEST_F(MapDrawingTest, LayersDrawWithTheirSymbols)
{
    const CMoSymbol marker = MakeSymbol(moPointSymbol, moSquareMarker, red, 6);
    points.SetSymbol(marker.GetDispatch());
    const CMoSymbol fill = MakeSymbol(moFillSymbol, moSolidFill, blue, 1);
    zones.SetSymbol(fill.GetDispatch());
    map.GetLayers().Add(zones.GetDispatch());
    map.GetLayers().Add(points.GetDispatch());

    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(70, 80), QColor(Qt::red));  // the point (2, 2)
    EXPECT_EQ(image.pixelColor(120, 30), QColor(Qt::blue));  // inside the square 6..8
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));  // background
    // A marker 6 pixels wide reaches about 3 from its centre at x 70.
    EXPECT_EQ(image.pixelColor(76, 80), QColor(Qt::white));  // past the 6-pixel marker

    // A transparent fill leaves the inside to what is below; a hidden layer is not drawn.
    CMoSymbol(zones.GetSymbol()).SetStyle(moTransparentFill);
    points.SetVisible(FALSE);
    // The style was changed on the symbol the layer handed out, without another SetSymbol, so that
    // object has to be the layer's own.
    const QImage second = Shot();
    EXPECT_EQ(second.pixelColor(120, 30), QColor(Qt::white));
    EXPECT_EQ(second.pixelColor(70, 80), QColor(Qt::white));
}

TEST_F(MapDrawingTest, FillOutlinesAreOnePixelWideWhateverTheSize)
{
    // Were size 8 used for the outline, it would cover about 106..114 around the edge at pixel
    // 110, and both pixels checked at 108 and 112 would be black.
    CMoSymbol fill = MakeSymbol(moFillSymbol, moSolidFill, blue, 8);
    fill.SetOutline(TRUE);
    fill.SetOutlineColor(0x000000);
    zones.SetSymbol(fill.GetDispatch());
    map.GetLayers().Add(zones.GetDispatch());

    const QImage image = Shot();
    // Only darker than the fill is asked for, as anti-aliasing may spread the line over two pixel
    // columns.
    EXPECT_LT(qGray(image.pixel(110, 50)), qGray(QColor(Qt::blue).rgb()));  // the edge x = 6
    EXPECT_EQ(image.pixelColor(112, 50), QColor(Qt::blue));  // two pixels inside
    EXPECT_EQ(image.pixelColor(108, 50), QColor(Qt::white));  // two pixels outside
}

TEST_F(MapDrawingTest, TopLayerIsDrawnLast)
{
    const CMoSymbol marker = MakeSymbol(moPointSymbol, moCircleMarker, red, 8);
    points.SetSymbol(marker.GetDispatch());
    AddShape(points, CMoShape(CMoPoint::Make(7, 5)));  // in the square
    const CMoSymbol fill = MakeSymbol(moFillSymbol, moSolidFill, blue, 1);
    zones.SetSymbol(fill.GetDispatch());
    map.GetLayers().Add(points.GetDispatch());
    map.GetLayers().Add(zones.GetDispatch());  // on top: covers the point
    EXPECT_EQ(Shot().pixelColor(120, 50), QColor(Qt::blue));
    // Index 0 is the top layer, the one added last, so 1 is the points layer.
    map.GetLayers().MoveToTop(1);
    EXPECT_EQ(Shot().pixelColor(120, 50), QColor(Qt::red));
}

TEST_F(MapDrawingTest, NewLayersDrawInAColourEachWithASymbolOfTheirKind)
{
    CMoMapLayer moreZones = MakeLayer(dir.path(), "MoreZones", moShapeTypePolygon);
    AddShape(moreZones, CMoShape(CMoPolygon::Make(PathData({10, 2, 12, 2, 12, 8, 10, 8, 10, 2}, {0}))));
    map.GetLayers().Add(zones.GetDispatch());
    map.GetLayers().Add(moreZones.GetDispatch());
    map.GetLayers().Add(points.GetDispatch());
    const QImage image = Shot();

    // No symbol was set on these layers, so what is read here is what they got by themselves.
    const CMoSymbol zoneSymbol(zones.GetSymbol());
    ASSERT_FALSE(zoneSymbol.IsEmpty());
    EXPECT_EQ(zoneSymbol.GetSymbolType(), moFillSymbol);
    EXPECT_EQ(CMoSymbol(points.GetSymbol()).GetSymbolType(), moPointSymbol);
    const QColor zoneFill = image.pixelColor(120, 30);
    const QColor otherFill = image.pixelColor(160, 30);
    const QColor marker = image.pixelColor(70, 80);
    // White would mean that nothing was drawn, and black would not stand out from the outline.
    for (const QColor& colour : {zoneFill, otherFill, marker}) {
        EXPECT_NE(colour, QColor(Qt::black));
        EXPECT_NE(colour, QColor(Qt::white));
    }
    EXPECT_NE(zoneFill, otherFill);
    EXPECT_NE(zoneFill, marker);
    // The fill's black outline along x = 6 darkens the edge.
    EXPECT_LT(qGray(image.pixel(110, 30)), qGray(zoneFill.rgb()));

    // A symbol set on the layer replaces its own.
    zones.SetSymbol(MakeSymbol(moFillSymbol, moSolidFill, blue, 1).GetDispatch());
    EXPECT_EQ(Shot().pixelColor(120, 30), QColor(Qt::blue));
}

}  // namespace
