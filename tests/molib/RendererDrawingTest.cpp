// Small scenes drawn by the map control through renderers and the label placer, checked by pixels.
#include <gtest/gtest.h>

#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoLabelPlacer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

using namespace moLib;

namespace {

// COLORREF keeps red in its low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr COLORREF red = 0x0000FF;
constexpr COLORREF blue = 0xFF0000;
constexpr COLORREF green = 0x00FF00;
constexpr COLORREF grey = 0xC0C0C0;

// The wrapper comes in by value, yet the tests see the new colours in what the renderers draw, so
// a copy still refers to the same symbol. The outline is off so that a marker is one flat colour
// and exact pixel comparisons hold near its edge too.
void Paint(CMoSymbol symbol, COLORREF colour, short size)
{
    symbol.SetStyle(moSquareMarker);
    symbol.SetColor(colour);
    symbol.SetSize(size);
    symbol.SetOutline(FALSE);
}

// QRect's right() and bottom() are the last column and row inside, hence the <= in both loops:
// QRect(30, 40, 60, 20) covers columns 30 to 89 and rows 40 to 59. The area must lie within the
// image.
int DarkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return count;
}

// Point samples with a text NAME, a numeric LEVEL and a whole-number COUNT, shown 10 pixels per map unit (map x 0 at
// pixel 50, map y 5 at pixel row 50).
class RendererDrawingTest : public ::testing::Test, public IMapEvents {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        map.SetEventSink(this);
        samples = MakeSamples("Samples");
    }

    // Creates a dataset in the temporary folder, wraps it in a layer and puts that on the map,
    // above the layers already there. The checks use EXPECT because ASSERT needs a function that
    // returns void.
    CMoMapLayer MakeSamples(const char* name, long shapeType = moShapeTypePoint)
    {
        CMoTableDesc desc;
        EXPECT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
        desc.SetFieldCount(3);
        desc.SetFieldName(0, "NAME");
        desc.SetFieldType(0, moString);
        desc.SetFieldLength(0, 16);
        desc.SetFieldName(1, "LEVEL");
        desc.SetFieldType(1, moDouble);
        desc.SetFieldPrecision(1, 12);
        desc.SetFieldScale(1, 3);
        desc.SetFieldName(2, "COUNT");
        desc.SetFieldType(2, moLong);
        desc.SetFieldPrecision(2, 9);
        CMoDataConnection connection;
        EXPECT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
        connection.SetDatabase(dir.path().toUtf8().constData());
        EXPECT_TRUE(connection.Connect());
        CMoMapLayer layer;
        EXPECT_TRUE(layer.CreateDispatch("MapObjects2.MapLayer"));
        layer.SetGeoDataset(connection.AddGeoDataset(name, shapeType, desc));
        map.GetLayers().Add(layer.GetDispatch());
        return layer;
    }

    // AddNew opens the record and Update ends it, with the values set in between. COUNT is left
    // unset; a test that needs it edits the record afterwards.
    static void Add(CMoMapLayer& layer, const CMoShape& shape, const char* name, double level)
    {
        CMoRecordset records = layer.GetRecords();
        records.AddNew();
        records.GetFields().Item("NAME").SetValue(name);
        records.GetFields().Item("LEVEL").SetValue(level);
        records.GetFields().Item("Shape").SetValue(shape);
        records.Update();
    }

    // With map y fixed at 5 a marker is centred on row 50 and column 50 + 10x, so x 3 gives pixel
    // (80, 50).
    void Add(double x, const char* name, double level) { Add(samples, CMoShape(CMoPoint::Make(x, 5)), name, level); }

    QImage Shot()
    {
        // Tests change renderers, symbols and records between shots without telling the map, and a
        // grab alone could show layers drawn earlier.
        map.Refresh();
        return map.GetWidget()->grab().toImage();
    }

    void OnAfterTrackingLayerDraw(CDC*) override
    {
        // Calling an empty std::function throws, and tests that draw nothing themselves leave it
        // empty.
        if (afterDraw)
            afterDraw();
    }

    // Members are destroyed in reverse order, so the layer and the map go before the folder that
    // holds their files.
    QTemporaryDir dir;
    CMap1 map;
    CMoMapLayer samples;
    std::function<void()> afterDraw;
};

TEST_F(RendererDrawingTest, ValueMapDrawsEachValueWithItsSymbolAndTheRestWithTheDefault)
{
    Add(1, "A", 0);
    Add(3, "B", 0);
    // C is given no value slot below, so it stands for the rest and takes the default symbol.
    Add(5, "C", 0);
    CMoValueMapRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ValueMapRenderer"));
    renderer.SetField("NAME");
    renderer.SetValueCount(2);
    renderer.SetValue(0, "A");
    renderer.SetValue(1, "B");
    Paint(renderer.GetSymbol(0), red, 6);
    Paint(renderer.GetSymbol(1), blue, 6);
    Paint(renderer.GetDefaultSymbol(), green, 6);
    samples.SetRenderer(renderer.GetDispatch());

    QImage image = Shot();
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(80, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::green));

    // A field the layer does not have: everything takes the default, or nothing is drawn.
    renderer.SetField("NOPE");
    image = Shot();
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(80, 50), QColor(Qt::green));
    // The renderer stays attached to the layer, so a setting changed here shows in the next shot
    // without another SetRenderer.
    renderer.SetUseDefault(FALSE);
    EXPECT_EQ(Shot().pixelColor(60, 50), QColor(Qt::white));

    // An object that is no renderer is not kept: the layer's own symbol draws again.
    samples.SetRenderer(CMoSymbol::Make().GetDispatch());
    EXPECT_EQ(samples.GetRenderer(), nullptr);
    const COLORREF own = CMoSymbol(samples.GetSymbol()).GetColor();
    EXPECT_EQ(Shot().pixelColor(60, 50), QColor(own & 0xFF, (own >> 8) & 0xFF, (own >> 16) & 0xFF));
}

TEST_F(RendererDrawingTest, ValueMapOnWholeNumbersDrawsRepeatedValuesAlike)
{
    // The value 3 lands at columns 60 and 100 with 12 between them, and 9 is listed nowhere.
    const long counts[] = {3, 12, 3, 9};
    for (int i = 0; i < 4; ++i) {
        Add(1 + 2 * i, "", 0);
        CMoRecordset records = samples.GetRecords();
        // The point just appended is the last record, so MoveLast reaches it and COUNT can be
        // filled in.
        records.MoveLast();
        records.Edit();
        records.GetFields().Item("COUNT").SetValue(counts[i]);
        records.Update();
    }
    CMoValueMapRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ValueMapRenderer"));
    renderer.SetField("COUNT");
    renderer.SetValueCount(2);
    // Values are given as text even for a whole-number field, so "3" has to match the stored
    // number 3.
    renderer.SetValue(0, "3");
    renderer.SetValue(1, "12");
    Paint(renderer.GetSymbol(0), red, 6);
    Paint(renderer.GetSymbol(1), blue, 6);
    Paint(renderer.GetDefaultSymbol(), green, 6);
    samples.SetRenderer(renderer.GetDispatch());

    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(80, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(120, 50), QColor(Qt::green));
    // Without the default the unlisted value is not drawn; the listed ones still are.
    renderer.SetUseDefault(FALSE);
    const QImage plain = Shot();
    EXPECT_EQ(plain.pixelColor(120, 50), QColor(Qt::white));
    EXPECT_EQ(plain.pixelColor(100, 50), QColor(Qt::red));
}

TEST_F(RendererDrawingTest, ClassBreaksDrawValuesOnABreakWithTheClassAbove)
{
    // Against the breaks -90 and -70, the first value lies below both, the second exactly on a
    // break and the third above both. The middle one decides which class owns its boundary.
    Add(1, "", -95);
    Add(3, "", -90);
    Add(5, "", -60);
    CMoClassBreaksRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer"));
    renderer.SetField("LEVEL");
    // Two breaks part the range into three classes, so the symbols run from 0 to 2, one more than
    // the breaks.
    renderer.SetBreakCount(2);
    renderer.SetBreak(0, -90);
    renderer.SetBreak(1, -70);
    Paint(renderer.GetSymbol(0), grey, 6);
    Paint(renderer.GetSymbol(1), red, 6);
    Paint(renderer.GetSymbol(2), blue, 6);
    samples.SetRenderer(renderer.GetDispatch());

    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(60, 50), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixelColor(80, 50), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::blue));
}

TEST_F(RendererDrawingTest, GroupDrawsItsRenderersInOrderAndSurvivesHoldingItself)
{
    Add(3, "B", -80);
    CMoClassBreaksRenderer below;
    ASSERT_TRUE(below.CreateDispatch("MapObjects2.ClassBreaksRenderer"));
    below.SetField("LEVEL");
    // No break is set, so symbol 0 serves the single class and paints the point whatever its
    // LEVEL.
    Paint(below.GetSymbol(0), red, 10);
    CMoValueMapRenderer above;
    ASSERT_TRUE(above.CreateDispatch("MapObjects2.ValueMapRenderer"));
    above.SetField("NAME");
    Paint(above.GetDefaultSymbol(), blue, 4);
    CMoGroupRenderer group;
    ASSERT_TRUE(group.CreateDispatch("MapObjects2.GroupRenderer"));
    group.Add(below.GetDispatch());
    group.Add(above.GetDispatch());
    // Add returns the index of the new entry, here the third. The group now contains itself, so
    // the shot below would not end if drawing followed the cycle.
    EXPECT_EQ(group.Add(group.GetDispatch()), 2);
    samples.SetRenderer(group.GetDispatch());

    const QImage image = Shot();
    EXPECT_EQ(image.pixelColor(80, 50), QColor(Qt::blue));
    // Four pixels off centre is beyond the size 4 marker but within the size 10 one beneath it. In
    // the reverse order red would cover the blue centre.
    EXPECT_EQ(image.pixelColor(84, 50), QColor(Qt::red));
    group.Remove(2);  // break the cycle so the objects can be freed
}

TEST_F(RendererDrawingTest, LabelsThatWouldOverlapAreThinned)
{
    CMoLabelPlacer placer;
    ASSERT_TRUE(placer.CreateDispatch("MapObjects2.LabelPlacer"));
    placer.SetField("NAME");
    samples.SetRenderer(placer.GetDispatch());
    Add(1, "WWWW", 0);
    const QImage alone = Shot();
    // Two blank images would also be equal, so the first label must be seen before the comparison
    // below means anything.
    ASSERT_GT(DarkPixels(alone, QRect(30, 40, 60, 20)), 20);

    Add(1.3, "MMMM", 0);  // three pixels to the right: would cover the first label
    // Equality of the whole image shows that the second label is dropped entirely and that the
    // first has not moved.
    EXPECT_EQ(Shot(), alone);

    // A free position above is taken instead.
    placer.SetPlaceAbove(TRUE);
    const QImage moved = Shot();
    EXPECT_GT(DarkPixels(moved, QRect(30, 20, 60, 20)), 20);
    // Rows 42 to 99 stay the same: the label that was there first keeps its position and only the
    // newcomer goes above.
    EXPECT_EQ(moved.copy(0, 42, 200, 58), alone.copy(0, 42, 200, 58));

    // Labels far apart are both drawn; without duplicates a text is drawn once.
    placer.SetPlaceAbove(FALSE);
    // Map (10, 2) is pixel (150, 80), the middle of the area checked below and far from the other
    // labels.
    Add(samples, CMoShape(CMoPoint::Make(10, 2)), "WWWW", 0);
    EXPECT_GT(DarkPixels(Shot(), QRect(120, 70, 60, 20)), 20);
    placer.SetAllowDuplicates(FALSE);
    // Nothing overlaps here, so only the repeated text can remove this label.
    EXPECT_EQ(DarkPixels(Shot(), QRect(120, 70, 60, 20)), 0);
}

TEST_F(RendererDrawingTest, LabelsAreDrawnOverAllLayersWithTheirMask)
{
    Add(3, "WWWW", 0);
    CMoLabelPlacer placer;
    ASSERT_TRUE(placer.CreateDispatch("MapObjects2.LabelPlacer"));
    placer.SetField("NAME");
    CMoSymbol marker = CMoSymbol::Make();
    Paint(marker, blue, 4);
    CMoValueMapRenderer background;
    ASSERT_TRUE(background.CreateDispatch("MapObjects2.ValueMapRenderer"));
    // Neither a field nor values are set, so each point takes the default symbol. Size 40 reaches
    // past the zone added below and leaves green to be seen outside it.
    Paint(background.GetDefaultSymbol(), green, 40);
    placer.SetBackgroundRenderer(background.GetDispatch());
    placer.SetBackgroundRenderer(marker.GetDispatch());  // no renderer: labels only
    EXPECT_EQ(placer.GetBackgroundRenderer(), nullptr);
    placer.SetBackgroundRenderer(background.GetDispatch());
    samples.SetRenderer(placer.GetDispatch());

    // The zone on top covers the label's point, yet the label shows over it.
    CMoMapLayer zones = MakeSamples("Zones", moShapeTypePolygon);
    // The square from 2 to 4 by 4 to 6 becomes columns 70 to 90 and rows 40 to 60, centred on the
    // label's point at (80, 50).
    Add(zones, CMoShape(CMoPolygon::Make(PathData({2, 4, 4, 4, 4, 6, 2, 6, 2, 4}, {0}))), "", 0);
    CMoSymbol fill = CMoSymbol::Make();
    fill.SetSymbolType(moFillSymbol);
    fill.SetColor(blue);
    fill.SetOutline(FALSE);
    zones.SetSymbol(fill.GetDispatch());

    QImage image = Shot();
    EXPECT_GT(DarkPixels(image, QRect(70, 40, 20, 20)), 10);
    EXPECT_EQ(image.pixelColor(80, 59), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(64, 66), QColor(Qt::green));  // the background renderer's marker
    placer.SetMaskLabels(TRUE);
    placer.SetMaskColor(red);
    image = Shot();
    // Nothing else in the scene is red, so red pixels can come only from the mask around the
    // label.
    int reddish = 0;
    for (int x = 55; x < 105; ++x) {
        for (int y = 38; y < 62; ++y)
            reddish += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    }
    EXPECT_GT(reddish, 20);
}

TEST_F(RendererDrawingTest, DrawTextInTheAfterDrawCallbackFollowsTheAlignment)
{
    CMoTextSymbol text;
    ASSERT_TRUE(text.CreateDispatch("MapObjects2.TextSymbol"));
    CMoFont font;
    font.SetName("宋体");
    font.SetSize(12);
    font.SetWeight(700);
    text.SetFont(font.GetFontDispatch());
    EXPECT_EQ(text.GetFont().face, "宋体");
    text.SetHorizontalAlignment(moAlignLeft);
    text.SetVerticalAlignment(moAlignTop);
    // The callback runs within the repaint that Shot causes. It holds text by reference, so an
    // alignment set later applies to the next shot without a new callback.
    afterDraw = [&] { map.DrawText("总计距离: 12.5(m)", CMoShape(CMoPoint::Make(5, 5)), text.GetDispatch()); };
    QImage image = Shot();
    // The anchor (5, 5) is pixel (100, 50). With left and top alignment it is the text's upper
    // left corner, so the glyphs run right and down from it.
    EXPECT_GT(DarkPixels(image, QRect(100, 50, 100, 20)), 20);
    // The areas that must be blank stop two pixels short of the anchor, at column 97 and row 47,
    // which leaves room for smoothed glyph edges.
    EXPECT_EQ(DarkPixels(image, QRect(0, 0, 98, 100)) + DarkPixels(image, QRect(0, 0, 200, 48)), 0);

    text.SetHorizontalAlignment(moAlignRight);
    text.SetVerticalAlignment(moAlignBottom);
    image = Shot();
    // Now the anchor is the lower right corner, so the areas are mirrored about it with the same
    // two-pixel margin.
    EXPECT_GT(DarkPixels(image, QRect(0, 30, 100, 20)), 20);
    EXPECT_EQ(DarkPixels(image, QRect(102, 0, 98, 100)) + DarkPixels(image, QRect(0, 52, 200, 48)), 0);

    // The text has no box of its own: the map's colour shows between the glyphs.
    map.SetBackColor(RGB(0, 160, 0));
    image = Shot();
    // The count covers the place where the text now stands, left of and above the anchor. A white
    // box behind the glyphs would show up here against the green.
    int white = 0;
    for (int y = 30; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_EQ(white, 0);
}

}  // namespace
