// Polygons drawn in bands on several threads against the same polygons drawn one after another
// onto the whole image: every pixel must be the same.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "molib/core/DrawingThreads.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/MapTransform.h"
#include "molib/geometry/PathData.h"
#include "molib/render/BandedDrawing.h"
#include "molib/render/LabelLayout.h"
#include "molib/render/ShapePainter.h"
#include "molib/render/SymbolPainter.h"
#include "molib/render/TextPainter.h"
#include "molib/render/VectorLayerPainter.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QTemporaryDir>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace moLib;

namespace {

// symbol is an index into the list of symbols that the shape is drawn with, so it must be smaller
// than that list's size.
struct Shape {
    QPainterPath path;
    int symbol;
};

// A wedge of a ring around (x, y): the shape of a cell sector, many vertices on its arcs.
QPainterPath Sector(double x, double y, double inner, double outer, double from, double to)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    constexpr int steps = 24;
    // Image rows grow downwards, so the sine is subtracted to make angles run counter-clockwise on
    // screen.
    const auto at = [&](double radius, double angle) {
        return QPointF(x + radius * std::cos(angle), y - radius * std::sin(angle));
    };
    // The outline follows the outer arc forwards and the inner arc backwards, 25 points on each,
    // so that it closes without crossing itself. With inner = 0 the inner points all fall on the
    // centre and the shape is a plain wedge.
    path.moveTo(at(outer, from));
    for (int i = 1; i <= steps; ++i)
        path.lineTo(at(outer, from + (to - from) * i / steps));
    for (int i = steps; i >= 0; --i)
        path.lineTo(at(inner, from + (to - from) * i / steps));
    path.closeSubpath();
    return path;
}

// A square with a square hole (two rings, odd-even).
QPainterPath Framed(double x, double y, double side)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(QRectF(x, y, side, side));
    // With side 8 at (0, 0) the hole is the square of side 4 at (2, 2). The odd-even rule leaves
    // it empty, because points there lie inside both rings.
    path.addRect(QRectF(x + side / 4, y + side / 4, side / 2, side / 2));
    return path;
}

// count sectors of up to size pixels at random places (some past the edges), random symbols.
std::vector<Shape> RandomSectors(int count, double size, const QSize& image, int symbols, unsigned seed)
{
    // The fixed seed repeats the same shapes on every run of a build, so a reported pixel can be
    // looked for again.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(-size, image.width() + size), y(-size, image.height() + size);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Shape> shapes;
    for (int i = 0; i < count; ++i) {
        // The outer radius is 0.2 to 1 times size: with size 25, from 5 to 25 pixels. The inner
        // radius stays below 0.3 of it, and the angle spans 0.3 to 2.3 radians.
        const double outer = size * (0.2 + 0.8 * unit(random));
        const double from = 2 * std::numbers::pi * unit(random);
        shapes.push_back(
            {Sector(x(random), y(random), outer * 0.3 * unit(random), outer, from, from + 0.3 + 2 * unit(random)),
             static_cast<int>(random() % static_cast<unsigned>(symbols))});
    }
    return shapes;
}

CMoSymbol Fill(short style, COLORREF colour, bool outline, COLORREF outlineColour = 0x202020)
{
    CMoSymbol symbol = MakeSymbol(moFillSymbol, style, colour, 1);
    symbol.SetOutline(outline ? TRUE : FALSE);
    symbol.SetOutlineColor(outlineColour);
    return symbol;
}

// Something under the polygons that differs from row to row.
QImage Background(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Green moves on by 5 with each row and red by 7 with each column, so a band put back at the
    // wrong row would show even where no polygon covers it.
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    }
    return image;
}

// Draws the shapes in list order over the background. A count of one band gives the reference
// image, and larger counts give the images compared with it.
QImage DrawShapes(const std::vector<Shape>& shapes, const std::deque<SymbolPainter>& symbols, const QSize& size,
                  int bands, bool cuttable = false)
{
    QImage image = Background(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto rowsOf = [&](std::size_t i) {
        // The box of the control points encloses the path, and an empty path gives an empty box.
        // It covers the bare path and leaves out the width of its stroke.
        const QRectF box = shapes[i].path.controlPointRect();
        return ShapeRows{box.top(), box.bottom(), cuttable};
    };
    // Row 0 of the band's painter is row rowOffset of the image, so the path moves up by that
    // much. The symbol painters are shared by all bands and are only read here.
    DrawInBands(painter, shapes.size(), bands, rowsOf, [&](QPainter& band, std::size_t i, double rowOffset) {
        symbols[static_cast<std::size_t>(shapes[i].symbol)].DrawPath(band, shapes[i].path.translated(0, -rowOffset));
    });
    return image;
}

// The first pixel where a and b differ, for the failure message; empty when none does.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    // Both images must have the same size, since only the first one's size bounds the loops. Going
    // row by row reports the topmost difference, which helps to tell which band it lies in.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return {};
}

// One scene for the comparison. The symbol index of each shape refers to the symbols list of the
// same case, and cuttable applies to the banded drawings, not to the reference.
struct BandCase {
    const char* name;
    QSize size;
    std::vector<Shape> shapes;
    std::vector<CMoSymbol> symbols;
    bool cuttable = false;
};

std::vector<BandCase> BandCases()
{
    // 157 is prime, so none of the band counts tried divides the rows evenly and the bands cannot
    // all be equally high.
    const QSize size(211, 157);
    const std::vector<CMoSymbol> styles{
        Fill(moSolidFill, 0x3060E0, true),           Fill(moSolidFill, 0x20C040, false),
        Fill(moTransparentFill, 0, true, 0x0000FF),  Fill(moCrossFill, 0xA00080, true),
        Fill(moUpwardDiagonalFill, 0x008080, false), Fill(moHorizontalFill, 0x804000, true)};
    std::vector<BandCase> cases;
    cases.push_back(
        {"many small overlapping sectors", size, RandomSectors(3000, 6, size, 2, 1), {styles[0], styles[1]}});
    cases.push_back({"sectors of every fill style", size, RandomSectors(600, 25, size, 6, 2), styles});
    cases.push_back({"outlines only", size, RandomSectors(400, 30, size, 1, 3), {styles[2]}});
    // Each of these spans many rows. The frame of side 260 at (-20, -30) passes all four edges,
    // and its hole runs from (45, 35) to (175, 165), so band edges cut both the filled part and
    // the hole.
    std::vector<Shape> large{{Sector(105, 78, 0, 400, 0.1, 1.9), 0},
                             {Sector(-50, 300, 20, 500, 0.2, 1.2), 1},
                             {Sector(100, 80, 10, 70, 0, 6.2), 3},
                             {Framed(-20, -30, 260), 4},
                             {Framed(30, 10, 140.5), 1}};
    for (Shape& shape : RandomSectors(200, 12, size, 6, 4))
        large.push_back(std::move(shape));
    cases.push_back({"larger than a band, past every edge, with holes", size, large, styles});
    std::vector<Shape> holes;
    // The multipliers scatter the squares without a random generator: i = 5 gives a corner at
    // (175, 105) and side 13.3. The fraction in the side keeps the far edges off whole pixels,
    // where antialiasing matters.
    for (int i = 0; i < 60; ++i)
        holes.push_back({Framed(-10 + (i * 37) % 220, -10 + (i * 23) % 170, 8.3 + i % 19), i % 3});
    cases.push_back({"framed squares", size, holes, {styles[0], styles[3], styles[5]}});
    // The third sector reaches from about row -2 to row 3, inside the first band even when 300
    // rows are cut into 40. Every later band therefore has nothing to draw.
    std::vector<Shape> sparse{{QPainterPath(), 0}, {Sector(500, 500, 0, 20, 0, 1), 0}, {Sector(30, 3, 0, 5, 0, 3), 0}};
    cases.push_back({"empty, off the image, only in the first band", QSize(64, 300), sparse, {styles[0]}});
    // Straight strokes wider than a pixel, short and long, through many bands and past the edges,
    // each band's scratch image holding its own rows only.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(-40, size.width() + 40), y(-40, size.height() + 40);
    std::vector<Shape> strokes;
    for (int i = 0; i < 2000; ++i) {
        // Every twentieth stroke is stretched to 30 times the distance between its two random
        // points and runs far outside the image; the others shrink to 0.3 of it.
        const double far = i % 20 == 0 ? 30 : 0.3;
        const QPointF from(x(random), y(random));
        QPainterPath line(from);
        line.lineTo(from + far * (QPointF(x(random), y(random)) - from));
        strokes.push_back({line, i % 3});
    }
    cases.push_back(
        {"straight wide strokes, cut at the bands' rows",
         size,
         strokes,
         {MakeSymbol(moLineSymbol, moSolidLine, 0xFF0000, 2), MakeSymbol(moLineSymbol, moSolidLine, 0x00A0FF, 3),
          MakeSymbol(moLineSymbol, moDashLine, 0x208020, 2)},
         true});
    return cases;
}

TEST(BandedDrawingTest, BandsPaintWhatOneBandPaints)
{
    for (const BandCase& c : BandCases()) {
        // A deque builds each painter in place and does not move the earlier ones as it grows.
        std::deque<SymbolPainter> symbols;
        for (const CMoSymbol& symbol : c.symbols)
            symbols.emplace_back(symbol);
        // The reference leaves cuttable at false, so strokes cut at band rows are compared with
        // strokes drawn whole.
        const QImage whole = DrawShapes(c.shapes, symbols, c.size, 1);
        // With 40 bands, 157 rows leave fewer than 4 rows to a band, so even small shapes cross a
        // band edge.
        for (const int bands : {2, 3, 7, 16, 40}) {
            const QImage banded = DrawShapes(c.shapes, symbols, c.size, bands, c.cuttable);
            EXPECT_EQ(FirstDifference(whole, banded), "") << c.name << ", " << bands << " bands";
        }
    }
}

TEST(BandedDrawingTest, OnlyImagesThatCanBeSplitAreSplit)
{
    if (DrawingThreadCount() < 2)
        GTEST_SKIP() << "one thread: nothing is ever split";
    constexpr std::size_t many = 5000;
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    {
        // The block ends this painter before the loop below opens others on the same image,
        // because a paint device takes one active painter at a time.
        QPainter painter(&image);
        EXPECT_GT(BandsFor(painter, many), 1);
        EXPECT_EQ(BandsFor(painter, 10), 1) << "too few shapes";
        // Only part 0 writes this, so the parts do not race for it. The starting 0 differs from
        // the expected 1, so a part that never ran would fail the check.
        int inPart = 0;
        RunDrawingParts(2, [&](int part) {
            if (part == 0)
                inPart = BandsFor(painter, many);
        });
        EXPECT_EQ(inPart, 1) << "drawn by a part of another drawing";
    }
    // Each entry changes one state of a painter that is otherwise like the one split above, so an
    // answer of 1 comes from that state alone.
    const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> refused{
        {"scaled", [](QPainter& p) { p.scale(2, 2); }},
        {"moved", [](QPainter& p) { p.translate(0.5, 3); }},
        {"clipped", [](QPainter& p) { p.setClipRect(0, 0, 100, 100); }},
        {"translucent", [](QPainter& p) { p.setOpacity(0.5); }},
        {"composed", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
    };
    for (const auto& [name, change] : refused) {
        QPainter painter(&image);
        change(painter);
        EXPECT_EQ(BandsFor(painter, many), 1) << name;
    }
    // A picture records drawing commands and has no rows of pixels to share out.
    QPicture picture;
    QPainter onPicture(&picture);
    EXPECT_EQ(BandsFor(onPicture, many), 1) << "picture";
    QImage indexed(400, 300, QImage::Format_RGB16);
    QPainter onIndexed(&indexed);
    EXPECT_EQ(BandsFor(onIndexed, many), 1) << "16-bit image";
}

// A whole polygon layer drawn by the map's layer drawing: on a painter it may split, and on one
// whose clip (the whole image) keeps it from splitting.
TEST(BandedDrawingTest, PolygonLayerDrawnInBandsMatchesOneThread)
{
    if (DrawingThreadCount() < 2)
        GTEST_SKIP() << "one thread: nothing is ever split";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CMoMapLayer layer = MakeLayer(folder.path(), "sectors", moShapeTypePolygon);
    layer.SetSymbol(Fill(moSolidFill, 0x3060E0, true).GetDispatch());
    std::mt19937 random(9);
    std::uniform_real_distribution<double> place(0, 100), unit(0, 1);
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    for (int i = 0; i < 3000; ++i) {
        const double x = place(random), y = place(random), r = 0.5 + 3 * unit(random), from = 6.28 * unit(random);
        // The ring is the centre followed by 13 arc points over 1.2 radians, a narrow wedge whose
        // last point does not repeat the first.
        std::vector<double> xy{x, y};
        for (int step = 0; step <= 12; ++step) {
            xy.push_back(x + r * std::cos(from + step * 0.1));
            xy.push_back(y + r * std::sin(from + step * 0.1));
        }
        PathData ring;
        ring.AddPart(xy);
        CMoPolygon polygon;
        polygon.CreateDispatch("MapObjects2.Polygon");
        polygon.SetPathData(ring);
        AddShape(layer, polygon);
    }
    records.SetAutoFlush(TRUE);
    const QSize size(300, 260);
    // Centres lie between 0 and 100 and radii reach almost 3.5, so a polygon near the border can
    // run past these bounds.
    const MapTransform transform(MapBounds{-2, -2, 102, 102}, size.width(), size.height());
    const auto draw = [&](bool clipped) {
        QImage image = Background(size);
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(QRect(QPoint(0, 0), size));
        // Makes sure that the two drawings really take different ways; otherwise the comparison
        // below would pass without testing anything.
        EXPECT_EQ(BandsFor(painter, 3000) > 1, !clipped);
        LabelLayout labels;
        DrawVectorLayer(painter, layer, transform, labels);
        return image;
    };
    EXPECT_EQ(FirstDifference(draw(true), draw(false)), "");
}

// A text symbol of the face, size, alignment and rotation given.
std::shared_ptr<const TextPainter> TextOf(const char* face, long points, long alignment, double rotation)
{
    CMoFont font;
    font.SetName(face);
    font.SetSize(points);
    CMoTextSymbol symbol = CMoTextSymbol::Make();
    symbol.SetFont(font.GetFontDispatch());
    symbol.SetColor(0x2040C0);
    // One alignment value serves both directions, so moAlignCenter centres the text across and
    // down.
    symbol.SetHorizontalAlignment(alignment);
    symbol.SetVerticalAlignment(alignment);
    symbol.SetRotation(rotation);
    return std::make_shared<const TextPainter>(symbol, TextResolution{});
}

// The labels of a frame, placed and drawn on a painter that may split and on one whose clip
// keeps it from splitting: with halos and without, rotated, in several batches, across band edges.
TEST(BandedDrawingTest, LabelsDrawnInBandsMatchOneThread)
{
    if (DrawingThreadCount() < 2)
        GTEST_SKIP() << "one thread: nothing is ever split";
    const QSize size(420, 300);
    // Adding a batch moves its contents away, so each drawing needs a fresh set. The generator is
    // seeded inside for that reason: both drawings get the same labels at the same places.
    const auto batches = [&] {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> x(-20, size.width() + 20), y(-20, size.height() + 20);
        const struct {
            std::shared_ptr<const TextPainter> text;
            // The colour of the halo; nullopt draws the text without one.
            std::optional<QColor> mask;
        } kinds[] = {{TextOf("WenQuanYi Micro Hei", 12, moAlignCenter, 0), QColor(Qt::white)},
                     {TextOf("WenQuanYi Micro Hei", 20, moAlignLeft, 0), std::nullopt},
                     {TextOf("DejaVu Sans", 9, moAlignCenter, 35), QColor(250, 240, 10)}};
        std::vector<LabelBatch> made;
        for (const auto& kind : kinds) {
            LabelBatch batch;
            batch.text = kind.text;
            batch.mask = kind.mask;
            for (int i = 0; i < 400; ++i)
                batch.labels.emplace_back(QPointF(x(random), y(random)), QString("T%1 小区").arg(random() % 100000));
            made.push_back(std::move(batch));
        }
        return made;
    };
    const auto draw = [&](bool clipped) {
        QImage image = Background(size);
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(QRect(QPoint(0, 0), size));
        LabelLayout labels;
        for (LabelBatch& batch : batches())
            labels.Add(std::move(batch));
        labels.Draw(painter);
        return image;
    };
    EXPECT_EQ(FirstDifference(draw(true), draw(false)), "");
}

// A line of many parts (the relation lines of a network check), drawn on a painter that may split
// and on one whose clip keeps it from splitting: thin and wide, solid and dashed, parts crossing
// many bands and parts past the edges.
TEST(BandedDrawingTest, LinePartsDrawnInBandsMatchOneThread)
{
    if (DrawingThreadCount() < 2)
        GTEST_SKIP() << "one thread: nothing is ever split";
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(-5, 105), step(-4, 4);
    PathData parts;
    for (int i = 0; i < 3000; ++i) {
        const double x = place(random), y = place(random);
        // Every fiftieth part reaches up to 80 units from its start, most of the map's height,
        // while the others stay within 4 and touch few bands.
        const double far = i % 50 == 0 ? 20 : 1;
        const double xy[] = {x, y, x + far * step(random), y + far * step(random), x + step(random), y};
        // Six numbers make three points, four make two: every third part has a bend and the rest
        // are single segments.
        parts.AddPart(std::span(xy, i % 3 == 0 ? 6 : 4));
    }
    const CMoLine line = CMoLine::Make(parts);
    const QSize size(300, 260);
    // The parts start between -5 and 105, so some begin outside these bounds.
    const MapTransform transform(MapBounds{0, 0, 100, 100}, size.width(), size.height());
    for (const CMoSymbol& symbol :
         {MakeSymbol(moLineSymbol, moSolidLine, 0xFF0000, 2), MakeSymbol(moLineSymbol, moDashLine, 0x00A0FF, 7)}) {
        const SymbolPainter painterOf(symbol);
        const auto draw = [&](bool clipped) {
            QImage image = Background(size);
            QPainter painter(&image);
            if (clipped)
                painter.setClipRect(QRect(QPoint(0, 0), size));
            // The 3000 parts of the single line are what is shared out among the bands, so the
            // count asked about is that of the parts.
            EXPECT_EQ(BandsFor(painter, 3000) > 1, !clipped);
            DrawMapShape(painter, line, painterOf, transform);
            return image;
        };
        EXPECT_EQ(FirstDifference(draw(true), draw(false)), "") << symbol.GetSize();
    }
}

}  // namespace
