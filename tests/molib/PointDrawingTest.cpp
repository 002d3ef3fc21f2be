// Point layers written straight into image pixels: the same pixels as QPainter would draw, the
// cases that must go through QPainter, and the classes the class-breaks drawing picks.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "molib/control/CMap1.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/render/RasterSurface.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace moLib;

namespace {

// The 3:2 image has the proportions of the 9 by 6 extent set in SetUp, so one map unit spans about
// 10.7 pixels both ways and points outside 0 to 9 or 0 to 6 fall past the border.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Marker kind number i of the point layers below.
void Style(CMoSymbol symbol, int i)
{
    // The index must be 0 to 4, as nothing checks it. A COLORREF keeps red in its lowest byte, so
    // 0x0000FF is red and 0xFF0000 blue. Odd and even sizes, outlines and a rotation are mixed so
    // that several ways of building a marker are compared.
    const struct {
        short style;
        COLORREF colour;
        short size;
        bool outline;
        double rotation;
    } kinds[] = {
        {moCircleMarker, 0x0000FF, 4, false, 0},   {moSquareMarker, 0x00FF00, 7, true, 0},
        {moTriangleMarker, 0xFF0000, 9, true, 30}, {moCrossMarker, 0x00FFFF, 6, false, 0},
        {moCircleMarker, 0x808080, 11, true, 0},
    };
    // The symbol comes by value, yet callers pass GetSymbol(i) as a temporary, so these setters
    // have to reach the renderer's own symbol through the wrapper.
    symbol.SetStyle(kinds[i].style);
    symbol.SetColor(kinds[i].colour);
    symbol.SetSize(kinds[i].size);
    symbol.SetOutline(kinds[i].outline ? TRUE : FALSE);
    symbol.SetOutlineColor(0x000000);
    symbol.SetRotation(kinds[i].rotation);
}

// Points scattered over the map and past its border, their ID from 0 to 99 (the last 60 from
// 100 to 102), drawn through a class-breaks renderer whose classes use different kinds of
// marker. The parameter is the number of points: many are placed and blended on several threads.
class PointDrawingTest : public ::testing::TestWithParam<long> {
protected:
    void SetUp() override
    {
        points = MakeLayer(dir.path(), "Points", moShapeTypePoint);
        // A fixed seed gives the same points on each run, so a pixel reported as different can be
        // found again.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> x(-0.5, 10.5), y(-0.5, 7.0);
        CMoRecordset records = points.GetRecords();
        // Auto flush stays off for the whole bulk insert, up to 150,000 records, and is switched
        // on again before editing stops.
        records.SetAutoFlush(FALSE);
        CMoPoint point = CMoPoint::Make(0, 0);
        for (long i = 0; i < GetParam(); ++i) {
            records.AddNew();
            // With 400 points, i = 339 gets ID 39, while i = 340 is the first of the last 60 and
            // gets 100 + 340 % 3 = 101. The parameter must therefore be above 60 for both sorts of
            // ID to occur.
            records.GetFields().Item("ID").SetValue(i < GetParam() - 60 ? i % 100 : 100 + i % 3);
            point.SetX(x(random));
            point.SetY(y(random));
            records.GetFields().Item("Shape").SetValue(point.GetDispatch());
            records.Update();
        }
        records.SetAutoFlush(TRUE);
        records.StopEditing();
        renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer");
        renderer.SetField("ID");
        // Four breaks make five classes, so the loop below styles five symbols but sets a break
        // only for the first four: 20, 40, 60 and 80. ID 19 falls in class 0, ID 20 in class 1,
        // and everything from 80 up, 100 to 102 included, in class 4.
        renderer.SetBreakCount(4);
        for (long i = 0; i < 5; ++i) {
            if (i < 4)
                renderer.SetBreak(i, (i + 1) * 20.0);
            Style(renderer.GetSymbol(i), static_cast<int>(i));
        }
        points.SetRenderer(renderer.GetDispatch());
        map.GetLayers().Add(points.GetDispatch());
        map.SetExtent(CMoRectangle::Make(0, 0, 9, 6));
    }

    // prepare sets up the painter before the map is drawn. Where a translated map leaves the
    // image uncovered, markers blend over half-transparent pixels.
    QImage Draw(const std::function<void(QPainter&)>& prepare)
    {
        // Each pixel starts with its own colour and alpha, so a blending error shows up wherever a
        // marker lands. setPixel stores the value as given in this format, hence qPremultiply:
        // pixel (10, 10) has alpha 120 and its red of 20 must be scaled down by it first.
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                image.setPixel(x, y, qPremultiply(qRgba(x * 2, y * 3, 128, (x * 7 + y * 5) % 256)));
        }
        QPainter painter(&image);
        prepare(painter);
        map.DrawBase(painter, image.size());
        return image;
    }

    // The same symbols by value: the IDs 100 to 102 each with one, the rest with the default.
    CMoValueMapRenderer ValueMap() const
    {
        // The values are texts although the ID field holds numbers, so the match depends on ID 100
        // being compared as "100". Symbols 0 to 2 take kinds 1 to 3, which leaves kind 0 to mark
        // the default.
        CMoValueMapRenderer valueMap;
        valueMap.CreateDispatch("MapObjects2.ValueMapRenderer");
        valueMap.SetField("ID");
        valueMap.SetValueCount(3);
        for (long i = 0; i < 3; ++i) {
            valueMap.SetValue(i, std::to_string(100 + i).c_str());
            Style(valueMap.GetSymbol(i), static_cast<int>(i) + 1);
        }
        Style(valueMap.GetDefaultSymbol(), 0);
        return valueMap;
    }

    // Declared first and so destroyed last: the map, layer and renderer are gone before the
    // directory with the layer's files is removed.
    QTemporaryDir dir;
    CMap1 map;
    CMoMapLayer points;
    CMoClassBreaksRenderer renderer;
};

// The pixels where a and b differ, and the first of them.
std::pair<int, QString> Differences(const QImage& a, const QImage& b)
{
    // The comparison is exact, without tolerance for rounding. Both images must have the same
    // size, because b is read at a's coordinates.
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            if (count++ == 0)
                first = QString("(%1, %2): %3 against %4")
                            .arg(x)
                            .arg(y)
                            .arg(a.pixel(x, y), 8, 16)
                            .arg(b.pixel(x, y), 8, 16);
        }
    }
    return {count, first};
}

// A clip over the whole image changes nothing drawn but sends the markers through QPainter.
TEST_P(PointDrawingTest, PixelsWrittenDirectlyEqualWhatQPainterDraws)
{
    // A translation alone keeps the direct path open. The fractional one checks that both paths
    // round marker positions alike; the one by (-7, 3) leaves the last 7 columns and the top 3
    // rows outside the moved map.
    const struct {
        const char* name;
        std::function<void(QPainter&)> prepare;
    } cases[] = {
        {"plain", [](QPainter&) {}},
        {"translated by fractions of a pixel", [](QPainter& painter) { painter.translate(2.5, -1.25); }},
        {"translated by whole pixels", [](QPainter& painter) { painter.translate(-7, 3); }},
    };
    // A value map prepares its symbols from the values it meets: some only near the end.
    const CMoValueMapRenderer valueMap = ValueMap();
    // These are bare dispatch pointers, so valueMap is kept in a local that outlives the loop.
    const std::pair<const char*, LPDISPATCH> renderers[] = {{"class breaks", renderer.GetDispatch()},
                                                            {"value map", valueMap.GetDispatch()}};
    for (const auto& [rendererName, drawnBy] : renderers) {
        points.SetRenderer(drawnBy);
        for (const auto& c : cases) {
            const QImage direct = Draw(c.prepare);
            const QImage painted = Draw([&](QPainter& painter) {
                c.prepare(painter);
                // The clip is set after the translation and is therefore moved with it. The margin
                // of 100 pixels takes that up: moved by -7, it still runs from x = -107 to 188 and
                // covers columns 0 to 95.
                painter.setClipRect(QRect(-100, -100, kWidth + 200, kHeight + 200));
            });
            const auto [count, first] = Differences(direct, painted);
            EXPECT_EQ(count, 0) << rendererName << ", " << c.name << ", first at " << first.toStdString();
            // Markers were drawn at all (not two blank images).
            EXPECT_NE(direct.pixel(kWidth / 2, kHeight / 2) | direct.pixel(10, 10), 0u)
                << rendererName << ", " << c.name;
        }
    }
}

// Of 400 points, 340 have ordinary IDs before the 60 special ones; of 150,000 it is 149,940, so
// the value map meets its listed values only at the very end.
INSTANTIATE_TEST_SUITE_P(FewAndMany, PointDrawingTest, ::testing::Values(400L, 150'000L));

TEST(RasterSurface, OnlyPlainImagePaintersWriteTheirPixelsDirectly)
{
    // Of the transforms only a translation is accepted, since it moves pixels without resampling
    // them. Each refused case changes one thing on an otherwise plain painter, so a failure names
    // the condition that is not checked.
    const struct {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> prepare;
        bool direct;
    } cases[] = {
        {"premultiplied image", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, true},
        {"translated", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.translate(3, 4); }, true},
        {"other format", QImage::Format_RGB32, [](QPainter&) {}, false},
        {"scaled", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.scale(2, 2); }, false},
        {"rotated", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.rotate(10); }, false},
        {"clipped", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.setClipRect(0, 0, 5, 5); }, false},
        {"half opaque", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"other composition", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, false},
    };
    for (const auto& c : cases) {
        QImage image(8, 6, c.format);
        QPainter painter(&image);
        c.prepare(painter);
        const std::optional<RasterSurface> surface = RasterSurface::Of(painter);
        // The assertion ends the test on a mismatch, so the checks below run only for a surface
        // that was expected.
        ASSERT_EQ(surface.has_value(), c.direct) << c.name;
        if (surface) {
            // The image shares its data with no other, so bits() makes no copy here and gives the
            // address the painter draws to.
            EXPECT_EQ(surface->bits, reinterpret_cast<QRgb*>(image.bits())) << c.name;
            EXPECT_EQ(surface->width, 8);
            EXPECT_EQ(surface->height, 6);
            EXPECT_EQ(surface->dx, painter.deviceTransform().dx());
        }
    }
}

// The first break, in list order, that the value lies below; the break count when none.
long FirstBreakAbove(const std::vector<double>& breaks, double value)
{
    // Written as not (value < break) instead of value >= break, so that a NaN break, for which
    // every comparison is false, is stepped over. With breaks {NaN, 2} the value 1 gives index 1.
    // A value equal to a break goes past it: 3 with the single break 3 gives 1, the break count.
    long index = 0;
    while (index < static_cast<long>(breaks.size()) && !(value < breaks[index]))
        ++index;
    return index;
}

TEST(ClassBreakSearch, AgreesWithAWalkOverTheBreaksInAnyOrder)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> count(0, 7), pick(-5, 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int round = 0; round < 300; ++round) {
        // From 0 to 7 breaks, with no sorting. Drawing from only eleven whole numbers makes
        // repeats common, and about one break in eleven becomes NaN; the second call of pick can
        // still return 5 as an ordinary break.
        std::vector<double> breaks(static_cast<std::size_t>(count(random)));
        for (double& value : breaks)
            value = pick(random) == 5 ? nan : pick(random);
        CMoClassBreaksRenderer renderer;
        ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer"));
        // The count comes before the breaks, since it makes room for them and for one symbol more
        // than there are breaks.
        renderer.SetBreakCount(static_cast<long>(breaks.size()));
        for (std::size_t i = 0; i < breaks.size(); ++i)
            renderer.SetBreak(static_cast<long>(i), breaks[i]);
        // Steps of one half are exact in binary, so the values hit whole-number breaks exactly as
        // well as falling between them. -6 lies below every possible break and 6 above.
        for (double value = -6; value <= 6; value += 0.5) {
            const long expected = FirstBreakAbove(breaks, value);
            // Symbols are compared by identity, as no styles are set that would tell them apart.
            // An expected index equal to the break count is valid and means the last symbol.
            EXPECT_EQ(renderer.SymbolFor(FieldValue::Double(value)).GetDispatch(),
                      renderer.GetSymbol(expected).GetDispatch())
                << "round " << round << " value " << value;
        }
    }
}

// Points 20 pixels apart on a row with a value in a field of each type; each field classified in
// turn draws every point in the colour of the class its value falls in, and nulls and texts that
// are no number not at all.
TEST(ClassBreaksDrawing, EveryFieldTypeDrawsTheClassOfItsValue)
{
    QTemporaryDir dir;
    CMoTableDesc desc;
    ASSERT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    const struct {
        const char* name;
        long type;
    } fields[] = {{"L", moLong}, {"D", moDouble}, {"B", moBoolean}, {"T", moString}};
    // The description has to be complete before AddGeoDataset uses it. The double field alone gets
    // decimals, three of them, enough to keep 1.25 and -0.5 exact.
    desc.SetFieldCount(4);
    for (short i = 0; i < 4; ++i) {
        desc.SetFieldName(i, fields[i].name);
        desc.SetFieldType(i, fields[i].type);
        desc.SetFieldPrecision(i, 12);
        desc.SetFieldLength(i, 12);
        desc.SetFieldScale(i, fields[i].type == moDouble ? 3 : 0);
    }
    CMoDataConnection connection;
    ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(dir.path().toUtf8().constData());
    ASSERT_TRUE(connection.Connect());
    CMoMapLayer layer;
    ASSERT_TRUE(layer.CreateDispatch("MapObjects2.MapLayer"));
    layer.SetGeoDataset(connection.AddGeoDataset("Typed", moShapeTypePoint, desc));
    // An empty optional leaves the field unset. The expected classes stand in the order of the
    // fields L, D, B, T and follow from the breaks 0 and 1 below: under 0 is class 0, from 0 to
    // under 1 class 1, from 1 up class 2. So false counts as 0 and gives class 1, true as 1 and
    // gives class 2, and " 0.5 " is read as a number despite its spaces.
    const struct {
        std::optional<long> longValue;
        std::optional<double> doubleValue;
        std::optional<bool> boolValue;
        const char* text;
        // The class of each field's value, -1 for none.
        std::array<int, 4> expected;
    } rows[] = {
        {-5L, -0.5, false, "-3", {0, 0, 1, 0}},       {0L, 0.0, true, " 0.5 ", {1, 1, 2, 1}},
        {1L, 1.25, std::nullopt, "7", {2, 2, -1, 2}}, {std::nullopt, std::nullopt, true, "abc", {-1, -1, 2, -1}},
        {9L, 2.0, false, "", {2, 2, 1, -1}},
    };
    CMoRecordset records = layer.GetRecords();
    CMoFields values = records.GetFields();
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        records.AddNew();
        // Without a SetValue the new record keeps a null in this field, which is what the -1
        // entries rely on.
        if (rows[r].longValue)
            values.Item("L").SetValue(*rows[r].longValue);
        if (rows[r].doubleValue)
            values.Item("D").SetValue(*rows[r].doubleValue);
        if (rows[r].boolValue)
            values.Item("B").SetValue(*rows[r].boolValue);
        values.Item("T").SetValue(rows[r].text);
        // At 20 pixels per map unit (120 pixels for 6 units), record r lands at x = 20 + 20 r, y =
        // 20, where the pixel is probed later. Record 4 is at x = 100.
        values.Item("Shape").SetValue(CMoShape(CMoPoint::Make(1.0 + static_cast<double>(r), 1.0)));
        records.Update();
    }

    CMoClassBreaksRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer"));
    renderer.SetBreakCount(2);
    renderer.SetBreak(0, 0);
    renderer.SetBreak(1, 1);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (long i = 0; i < 3; ++i) {
        CMoSymbol symbol = renderer.GetSymbol(i);
        symbol.SetStyle(moSquareMarker);
        // Packs the colour as a COLORREF with red lowest: pure blue becomes 255 << 16 = 0xFF0000.
        symbol.SetColor(colours[i].red() | colours[i].green() << 8 | colours[i].blue() << 16);
        symbol.SetSize(6);
        // Without an outline, and with 6-pixel squares 20 pixels apart, the probed centre shows
        // the plain class colour.
        symbol.SetOutline(FALSE);
    }
    layer.SetRenderer(renderer.GetDispatch());
    CMap1 map;
    map.GetLayers().Add(layer.GetDispatch());
    map.SetExtent(CMoRectangle::Make(0, 0, 6, 2));
    for (int f = 0; f < 4; ++f) {
        // The layer already has this renderer, so changing its field is enough to reclassify the
        // next drawing; breaks and symbols stay as they are.
        renderer.SetField(fields[f].name);
        // The image is not filled here, so the background colour expected for class -1 must come
        // from DrawBase itself.
        QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        map.DrawBase(painter, image.size());
        for (std::size_t r = 0; r < std::size(rows); ++r) {
            const int cls = rows[r].expected[f];
            const QColor expected = cls < 0 ? map.BackQColor() : colours[cls];
            EXPECT_EQ(image.pixelColor(20 + 20 * static_cast<int>(r), 20), expected)
                << "field " << fields[f].name << ", record " << r;
        }
    }
}

}  // namespace
