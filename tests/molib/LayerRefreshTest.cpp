// RefreshLayer: only the given area of the drawn map is drawn again, with every layer in order.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/MapTransform.h"
#include "molib/geometry/PathData.h"
#include "molib/render/CMoLabelPlacer.h"

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

using namespace moLib;

namespace {

constexpr COLORREF red = 0x0000FF;
constexpr COLORREF blue = 0xFF0000;
constexpr COLORREF green = 0x00FF00;

CMoPolygon Square(double left, double bottom, double right, double top)
{
    return CMoPolygon::Make(PathData({left, bottom, right, bottom, right, top, left, top, left, bottom}, {0}));
}

// The window shows x -5..15 and y 0..10 at ten pixels per unit: pixel (10 (x + 5), 10 (10 - y)).
class LayerRefreshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        Fill(far, "Far", Square(12, 1, 14, 3), blue);  // pixels 170..190 x 70..90
        Fill(wide, "Wide", Square(0, 0, 10, 10), blue);  // pixels 50..150 x 0..100
        Fill(cap, "Cap", Square(4, 4, 6, 6), red);  // pixels 90..110 x 40..60, on top
        Shot();
        // Changed without a refresh: the drawn map still shows the old colours.
        CMoSymbol(wide.GetSymbol()).SetColor(green);
        CMoSymbol(far.GetSymbol()).SetColor(green);
    }

    void Fill(CMoMapLayer& layer, const char* name, const CMoPolygon& shape, COLORREF colour)
    {
        layer = MakeLayer(dir.path(), name, moShapeTypePolygon);
        AddShape(layer, CMoShape(shape));
        layer.SetSymbol(MakeSymbol(moFillSymbol, moSolidFill, colour, 1).GetDispatch());
        map.GetLayers().Add(layer.GetDispatch());
    }

    QImage Shot() { return map.GetWidget()->grab().toImage(); }

    QTemporaryDir dir;
    CMap1 map;
    CMoMapLayer far, wide, cap;
};

TEST(MapTransformSectionTest, SectionPixelsAreTheWindowsShiftedToTheSectionCorner)
{
    const MapTransform whole({110.25, 30.5, 111.75, 31.25}, 1917, 1079);
    const MapTransform section = whole.Section(733, 411, 97, 55);
    EXPECT_DOUBLE_EQ(section.UnitsPerPixel(), whole.UnitsPerPixel());
    for (const double x : {110.0, 110.9, 111.31, 112.0}) {
        EXPECT_NEAR(section.ToPixelX(x), whole.ToPixelX(x) - 733, 1e-7);
        EXPECT_NEAR(section.ToMapX(section.ToPixelX(x)), x, 1e-12);
    }
    for (const double y : {30.4, 30.77, 31.3})
        EXPECT_NEAR(section.ToPixelY(y), whole.ToPixelY(y) - 411, 1e-7);
    const MapBounds visible = section.VisibleBounds();
    EXPECT_NEAR(visible.left, whole.ToMapX(733), 1e-12);
    EXPECT_NEAR(visible.top, whole.ToMapY(411), 1e-12);
    EXPECT_NEAR(visible.right, whole.ToMapX(733 + 97), 1e-12);
    EXPECT_NEAR(visible.bottom, whole.ToMapY(411 + 55), 1e-12);
}

TEST_F(LayerRefreshTest, OnlyTheRectangleIsDrawnAgainAndUpperLayersStayOnTop)
{
    map.RefreshLayer(1, CMoRectangle::Make(2, 2, 8, 8));  // pixels 70..130 x 20..80
    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(72, 22), QColor(Qt::green));  // inside, near the corner
    EXPECT_EQ(image.pixelColor(128, 78), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::red));  // the upper layer, drawn again over it
    EXPECT_EQ(image.pixelColor(67, 50), QColor(Qt::blue));  // just outside: as drawn before
    EXPECT_EQ(image.pixelColor(100, 17), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(180, 80), QColor(Qt::blue));  // another changed layer, outside

    map.Refresh();
    EXPECT_EQ(Shot().pixelColor(180, 80), QColor(Qt::green));
}

TEST_F(LayerRefreshTest, SectionOfAnUnchangedMapLeavesNoSeam)
{
    // Slanted, anti-aliased edges crossing the section's border.
    CMoMapLayer slant = MakeLayer(dir.path(), "Slant", moShapeTypePolygon);
    AddShape(slant, CMoShape(CMoPolygon::Make(PathData({-3.3, 0.7, 13.1, 2.9, 4.2, 9.4, -3.3, 0.7}, {0}))));
    slant.SetSymbol(MakeSymbol(moFillSymbol, moSolidFill, red, 1).GetDispatch());
    map.GetLayers().Add(slant.GetDispatch());
    map.Refresh();
    const QImage whole = Shot();
    map.RefreshLayer(0, CMoRectangle::Make(1.37, 1.91, 7.53, 6.29));
    EXPECT_EQ(Shot(), whole);
}

TEST_F(LayerRefreshTest, WithoutRectangleTheLayersExtentIsDrawnAgain)
{
    map.RefreshLayer(1);
    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(52, 2), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(148, 98), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(180, 80), QColor(Qt::blue));
}

TEST_F(LayerRefreshTest, BadIndexDoesNothingAndLabelsMakeItAWholeRedraw)
{
    map.RefreshLayer(3, CMoRectangle::Make(2, 2, 8, 8));
    map.RefreshLayer(-1, CMoRectangle::Make(2, 2, 8, 8));
    EXPECT_EQ(Shot().pixelColor(75, 50), QColor(Qt::blue));

    // Labels are laid out over the whole map: a section of them would cut or lose some.
    CMoLabelPlacer placer;
    ASSERT_TRUE(placer.CreateDispatch("MapObjects2.LabelPlacer"));
    placer.SetField("ID");
    cap.SetRenderer(placer.GetDispatch());
    map.RefreshLayer(1, CMoRectangle::Make(2, 2, 8, 8));
    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(75, 50), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(180, 80), QColor(Qt::green));
}

}  // namespace
