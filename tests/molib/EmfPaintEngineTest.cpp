// The EMF paint engine driven by a QPainter directly: what each kind of drawing becomes.
#include <gtest/gtest.h>

#include "EmfRecords.h"
#include "molib/emf/EmfPaintDevice.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <bit>
#include <functional>
#include <random>

using namespace moLib;
using namespace moLib::emftest;

namespace {

// A 200 x 100 picture at 96 dpi drawn by draw, read back.
std::vector<Record> Draw(const std::function<void(QPainter&)>& draw)
{
    // At 96 dpi the tests' records hold sixteenths of a pixel, so the 200 x 100 picture spans 3200
    // x 1600 units.
    emf::EmfPaintDevice device(QSize(200, 100), 96, 96);
    QPainter painter(&device);
    draw(painter);
    // The painter is ended before the file is taken, so that the records read back are those of a
    // finished picture.
    painter.end();
    return ReadRecords(device.File());
}

// Reads count points from byte offset at of the record. Each point is two signed 16-bit numbers, x
// then y, so the next one starts four bytes later. In a polygon or polyline record the points
// start at byte 28, after the type, size, bounds and point count.
std::vector<QPoint> PointsOf16(const Record& record, int count, int at)
{
    std::vector<QPoint> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(record.I16(at + 4 * i), record.I16(at + 4 * i + 2));
    return points;
}

TEST(EmfPaintEngineTest, PensAndBrushesAreCreatedOnceAndReused)
{
    const std::vector<Record> records = Draw([](QPainter& painter) {
        // Odd and even steps alternate between two pens and two brushes, so an engine that only
        // remembered the last one used would create ten of each instead of two.
        for (int i = 0; i < 10; ++i) {
            painter.setBrush(i % 2 ? Qt::red : Qt::blue);
            painter.setPen(QPen(i % 2 ? Qt::black : Qt::green, 2));
            painter.drawRect(QRectF(i * 10, 10, 8, 8));
        }
    });
    EXPECT_EQ(OfType(records, kCreateBrush).size(), 2u);
    EXPECT_EQ(OfType(records, kExtCreatePen).size(), 2u);
    EXPECT_EQ(OfType(records, kRectangle).size(), 10u);
    EXPECT_EQ(HandleErrors(records), QStringList());

    // Many colours: old objects are deleted, the handle table stays small and sound.
    const std::vector<Record> many = Draw([](QPainter& painter) {
        for (int i = 0; i < 300; ++i) {
            // The 300 colours are all different: red wraps at 256 and green then goes from 0 to 1,
            // so step 256 gives (0, 1, 7) and not the (0, 0, 7) of step 0.
            painter.setBrush(QColor(i % 256, i / 256, 7));
            painter.drawRect(QRectF(i % 200, 50, 1, 1));
        }
    });
    EXPECT_EQ(OfType(many, kCreateBrush).size(), 300u);
    // The handle count is the low 16 bits of the header's word at byte 56, hence the mask. With
    // 300 brushes created, a count of at most 40 is possible only if the slots of deleted objects
    // are used again.
    EXPECT_LE(many.front().U32(56) & 0xFFFF, 40u);
    EXPECT_EQ(HandleErrors(many), QStringList());
}

TEST(EmfPaintEngineTest, GeometryFarOutsideThePictureIsCutToItsGuard)
{
    const std::vector<Record> records = Draw([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::blue);
        // A triangle with corners hundreds of millions of pixels away covers the whole picture.
        painter.drawPolygon(QPolygonF({QPointF(-1e9, -1e9), QPointF(1e9, -1e9), QPointF(0, 1e9)}));
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(QPointF(-1e9, 50), QPointF(1e9, 50));
        // Wholly outside: nothing written.
        painter.drawLine(QPointF(5000, -9000), QPointF(9000, -5000));
    });
    // The triangle must come out as one ring of 16-bit points, which cannot hold its original
    // corners: a billion pixels is sixteen billion units.
    const std::vector<Record> rings = OfType(records, kPolygon16);
    ASSERT_EQ(rings.size(), 1u);
    const auto corners = PointsOf16(rings.front(), static_cast<int>(rings.front().U32(24)), 28);
    const QPolygon ring(QList<QPoint>(corners.begin(), corners.end()));
    for (const QPoint& corner : corners) {
        // The guard allows three picture widths each way, 3 * 200 * 16 = 9600 units, well inside
        // the 32767 limit of a signed 16-bit coordinate.
        EXPECT_LE(std::abs(corner.x()), 3 * 200 * 16);
        EXPECT_LE(std::abs(corner.y()), 3 * 200 * 16);
    }
    // Cutting may move the corners but must not uncover the picture, so its four corner pixels and
    // one in the middle are tested, scaled by 16 to the ring's units.
    for (const QPoint pixel : {QPoint(0, 0), QPoint(199, 0), QPoint(100, 50), QPoint(0, 99), QPoint(199, 99)})
        EXPECT_TRUE(ring.containsPoint(pixel * 16, Qt::OddEvenFill)) << pixel.x() << "," << pixel.y();

    const std::vector<Record> lines = OfType(records, kPolyline16);
    // Two lines were drawn but one record is expected, because the line wholly outside the picture
    // is dropped.
    ASSERT_EQ(lines.size(), 1u);
    const auto ends = PointsOf16(lines.front(), 2, 28);
    // The cut ends must lie beyond the left and right edges, or the line would stop short inside
    // the picture. Its height must stay exactly 50 * 16 = 800, since a cut that shifted an end
    // would tilt it.
    EXPECT_LT(ends[0].x(), 0);
    EXPECT_GT(ends[1].x(), 200 * 16);
    EXPECT_EQ(ends[0].y(), 50 * 16);
    EXPECT_EQ(ends[1].y(), 50 * 16);
    // No record with 32-bit points may appear: once geometry is cut to the guard, the 16-bit kinds
    // are enough.
    EXPECT_TRUE(OfType(records, kPolygon).empty() && OfType(records, kPolyline).empty());
}

TEST(EmfPaintEngineTest, ClippingBecomesAClipRectangleOrAClipPath)
{
    const std::vector<Record> records = Draw([](QPainter& painter) {
        painter.setClipRect(QRect(10, 10, 50, 20));
        painter.fillRect(QRect(0, 0, 200, 100), Qt::red);
        painter.fillRect(QRect(100, 60, 10, 10), Qt::green);  // outside the clip: left out
        painter.setClipping(false);
        QPainterPath disc;
        disc.addEllipse(QRectF(100, 0, 100, 100));
        painter.setClipPath(disc);
        painter.fillRect(QRect(0, 0, 200, 100), Qt::blue);
    });
    const std::vector<Record> rects = OfType(records, kIntersectClipRect);
    ASSERT_EQ(rects.size(), 1u);
    // The clip's far edges are 10 + 50 = 60 and 10 + 20 = 30 pixels, so the record holds 160, 160
    // to 960, 480.
    EXPECT_EQ(RectAt(rects.front(), 8), QRect(QPoint(160, 160), QPoint(60 * 16, 30 * 16)));
    // Intersecting can only shrink a clip, so without a reset the disc would be cut by the earlier
    // rectangle as well.
    EXPECT_GE(OfType(records, kExtSelectClipRegion).size(), 2u);  // reset before each new clip
    EXPECT_EQ(OfType(records, kBeginPath).size(), 1u);
    EXPECT_EQ(OfType(records, kSelectClipPath).size(), 1u);
    // The two rectangles are the red and the blue fill. The red one keeps its full 200 x 100 size,
    // because the clip in the metafile does the cutting and not the engine's geometry.
    EXPECT_EQ(OfType(records, kRectangle).size(), 2u);
    EXPECT_EQ(DrawnPixels(OfType(records, kRectangle).front()), QRect(0, 0, 200, 100));
}

TEST(EmfPaintEngineTest, UprightBoxesStayBoxesAndTurnedOnesBecomePolygons)
{
    const std::vector<Record> records = Draw([](QPainter& painter) {
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRectF(10.5, 20, 8, 6));
        painter.translate(100, 50);
        painter.rotate(30);
        painter.drawEllipse(QRectF(-10, -5, 20, 10));
        painter.drawRect(QRectF(-10, -5, 20, 10));
    });
    const std::vector<Record> ellipses = OfType(records, kEllipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // The box is in sixteenths: 10.5 * 16 = 168 and 20 * 16 = 320, then 18.5 * 16 = 296 and 26 *
    // 16 = 416. The half pixel survives, which whole pixels would lose.
    EXPECT_EQ(RectAt(ellipses.front(), 8), QRect(QPoint(168, 320), QPoint(296, 416)));
    EXPECT_TRUE(OfType(records, kRectangle).empty());
    const std::vector<Record> rings = OfType(records, kPolygon16);
    // Ellipse and rectangle records hold only an upright box, so both turned shapes must become
    // rings. They come in drawing order: the ellipse first, then the rectangle with its four
    // corners and the first one repeated.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_GT(rings[0].U32(24), 12u) << "the turned ellipse is flattened";
    EXPECT_EQ(rings[1].U32(24), 5u);
}

TEST(EmfPaintEngineTest, OpenPartsOfAFilledPathAreStrokedAsLines)
{
    const std::vector<Record> records = Draw([](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine, Qt::FlatCap, Qt::BevelJoin));
        painter.setBrush(Qt::yellow);
        QPainterPath path;
        path.addRect(QRectF(10, 10, 20, 20));
        // This second part is left open on purpose. A polygon's outline would add an edge from
        // (90, 10) back to (50, 10) that the path does not have.
        path.moveTo(50, 10);
        path.lineTo(70, 30);
        path.lineTo(90, 10);
        painter.drawPath(path);
    });
    // Both parts filled (the open one closed for the fill) with no outline, then both stroked.
    ASSERT_EQ(OfType(records, kPolyPolygon16).size(), 1u);
    EXPECT_EQ(OfType(records, kPolyPolygon16).front().U32(24), 2u);
    const std::vector<Record> pens = OfType(records, kExtCreatePen);
    // Only one pen is created, for the strokes; the fill has no outline and must not add another.
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens.front().U32(28), 0x00010000u | 1u | 0x0200u | 0x1000u) << "geometric, dash, flat, bevel";
    // The pen's width is in sixteenths too, so 2 pixels become 32.
    EXPECT_EQ(pens.front().U32(32), 32u);
    EXPECT_EQ(OfType(records, kPolyPolyline16).size(), 1u) << "one polypolyline for the outlines";
}

TEST(EmfPaintEngineTest, TextRunsCarryFontColourTurnAndAdvances)
{
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(20);
    const QString text = QString::fromUtf8("区𠀀A");  // a character outside the 16-bit plane
    const std::vector<Record> records = Draw([&](QPainter& painter) {
        painter.setFont(font);
        painter.setPen(QColor(0x12, 0x34, 0x56));
        painter.translate(50, 60);
        painter.rotate(-30);
        painter.drawText(QPointF(0, 0), text);
    });
    // The text may be split into several runs, for instance where a character needs another font,
    // so the runs are joined before they are compared.
    QString written;
    for (const QString& run : Texts(records))
        written += run;
    EXPECT_EQ(written, text);
    const std::vector<Record> fonts = OfType(records, kCreateFont);
    ASSERT_FALSE(fonts.empty());
    // A negative height asks for the em size and not the cell height; 20 pixels give -320.
    EXPECT_EQ(fonts.front().I32(12), -20 * 16) << "em height";
    // The angle is in tenths of a degree. The painter's y axis points down, so its rotation by -30
    // is counter-clockwise and is written as +300.
    EXPECT_EQ(fonts.front().I32(20), 300) << "escapement: 30 degrees counter-clockwise";
    const std::vector<Record> colours = OfType(records, kSetTextColour);
    ASSERT_EQ(colours.size(), 1u);
    // Red sits in the lowest byte of the record's colour, so 12 34 56 reads back as 0x563412.
    EXPECT_EQ(colours.front().U32(8), 0x563412u);
    const std::vector<Record> runs = OfType(records, kTextOut);
    ASSERT_FALSE(runs.empty());
    // The first run starts at the painter's origin, which the translation put at (50, 60) and the
    // rotation about that point leaves there.
    EXPECT_EQ(runs.front().I32(36), 50 * 16);
    EXPECT_EQ(runs.front().I32(40), 60 * 16);
    // The low surrogate advances nothing; the high one the whole character.
    for (const Record& run : runs) {
        // The string and the advances are found by offsets from the start of the record. There is
        // one 32-bit advance for each UTF-16 unit, so a character made of a surrogate pair has two
        // entries.
        const int count = static_cast<int>(run.U32(44));
        const QString units = run.Utf16(static_cast<int>(run.U32(48)), count);
        const int dx = static_cast<int>(run.U32(72));
        for (int i = 0; i < count; ++i) {
            const int advance = run.I32(dx + 4 * i);
            if (units[i].isLowSurrogate())
                EXPECT_EQ(advance, 0);
            else
                EXPECT_GT(advance, 0);
        }
    }
}

TEST(EmfPaintEngineTest, ImagesAreBitmapsWithTheirAlphaWhenTheyHaveTransparency)
{
    QImage opaque(4, 2, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    opaque.setPixelColor(0, 0, Qt::red);
    QImage marker(3, 3, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    marker.setPixelColor(1, 1, QColor(0, 0, 255, 128));
    QImage large(1000, 1000, QImage::Format_RGB32);
    large.fill(Qt::green);
    const std::vector<Record> records = Draw([&](QPainter& painter) {
        painter.drawImage(QRectF(10, 20, 8, 4), opaque);
        painter.drawImage(QPointF(50, 50), marker);
        painter.drawImage(QRectF(100, 0, 10, 10), large);
        painter.drawImage(QPointF(500, 500), opaque);  // off the picture: left out
    });
    const std::vector<Record> stretched = OfType(records, kStretchDibits);
    // Four images are drawn but two land here: the marker has transparency and goes to the blended
    // records, and the last image lies off the picture.
    ASSERT_EQ(stretched.size(), 2u);
    const Record& first = stretched.front();
    // The destination is in sixteenths of a pixel, while the bitmap header below keeps the
    // source's own size of 4 x 2 pixels at 24 bits.
    EXPECT_EQ(first.I32(24), 10 * 16);
    EXPECT_EQ(first.I32(28), 20 * 16);
    EXPECT_EQ(first.I32(72), 8 * 16);
    EXPECT_EQ(first.I32(76), 4 * 16);
    const int info = static_cast<int>(first.U32(48));
    EXPECT_EQ(first.I32(info + 4), 4);
    EXPECT_EQ(first.I32(info + 8), 2);
    EXPECT_EQ(first.I16(info + 14), 24);
    // Bottom-up rows of four-byte padded BGR: the red pixel opens the second (top) row.
    const int bits = static_cast<int>(first.U32(56));
    // A row of four pixels takes 4 * 3 = 12 bytes and needs no padding, so the second row starts
    // at byte 12. The explicit length is needed because the expected bytes contain zeros, which
    // would end a plain string.
    EXPECT_EQ(first.bytes.mid(bits + 12, 3), QByteArray("\x00\x00\xff", 3));
    EXPECT_EQ(first.bytes.mid(bits, 3), QByteArray("\xff\xff\xff", 3));
    // The large image is written at the picture's resolution.
    const int largeInfo = static_cast<int>(stretched[1].U32(48));
    // A 1000 x 1000 image drawn into 10 x 10 pixels is stored as 10 x 10, which keeps the file
    // small.
    EXPECT_EQ(stretched[1].I32(largeInfo + 4), 10);
    EXPECT_EQ(stretched[1].I32(largeInfo + 8), 10);

    const std::vector<Record> blended = OfType(records, kAlphaBlend);
    ASSERT_EQ(blended.size(), 1u);
    const int blendInfo = static_cast<int>(blended.front().U32(84));
    EXPECT_EQ(blended.front().I16(blendInfo + 14), 32);
    EXPECT_EQ(blended.front().U32(40) >> 24, 1u) << "per-pixel alpha";
    // The centre pixel, premultiplied BGRA.
    const int blendBits = static_cast<int>(blended.front().U32(92));
    // Rows are 3 * 4 = 12 bytes, so the centre pixel starts at 12 + 4. Blue 255 at alpha 128
    // premultiplies to 128, giving 80 00 00 80.
    EXPECT_EQ(blended.front().bytes.mid(blendBits + 12 + 4, 4), QByteArray("\x80\x00\x00\x80", 4));
}

TEST(EmfPaintEngineTest, TurnedImagesAreWrittenInTheirOwnFrameUnderAWorldTransform)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixelColor(0, 0, Qt::blue);
    emf::EmfPaintDevice device(QSize(200, 100), 96, 96);
    QPainter painter(&device);
    painter.fillRect(QRect(0, 0, 200, 100), Qt::white);
    painter.translate(100, 50);
    painter.rotate(90);
    painter.drawImage(QPointF(-20, -10), image);
    painter.end();
    const std::vector<Record> records = ReadRecords(device.File());
    const auto at = [&](std::uint32_t type) {
        // A type that is not found gives records.size() and not an error, so the checks below must
        // rule that out.
        return std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.type == type; }) -
               records.begin();
    };
    const auto save = at(33), transform = at(35), bitmap = at(kStretchDibits), restore = at(34);
    // Bounding restore is enough: the three comparisons that follow put the other indexes below
    // it, so all four records exist. The order matters because the restore keeps the turn from
    // reaching later drawing.
    ASSERT_LT(restore, static_cast<std::ptrdiff_t>(records.size()));
    EXPECT_LT(save, transform);
    EXPECT_LT(transform, bitmap);
    EXPECT_LT(bitmap, restore);
    // A quarter turn: x goes down, y goes left; the offset in sixteenths of a pixel.
    const Record& xform = records[static_cast<std::size_t>(transform)];
    // The matrix is stored as 32-bit floats, so the raw bits are reinterpreted and not converted
    // as numbers.
    const auto f = [&](int at) { return std::bit_cast<float>(xform.U32(at)); };
    EXPECT_NEAR(f(8), 0, 1e-6);
    EXPECT_NEAR(f(12), 1, 1e-6);
    EXPECT_NEAR(f(16), -1, 1e-6);
    EXPECT_NEAR(f(20), 0, 1e-6);
    EXPECT_NEAR(f(24), 100 * 16, 1e-3);
    EXPECT_NEAR(f(28), 50 * 16, 1e-3);
    // The bitmap in the image's frame; its bounds where it lands on the page.
    const Record& dib = records[static_cast<std::size_t>(bitmap)];
    EXPECT_EQ(dib.I32(24), -20 * 16);
    EXPECT_EQ(dib.I32(28), -10 * 16);
    EXPECT_EQ(dib.I32(72), 40 * 16);
    EXPECT_EQ(dib.I32(76), 20 * 16);
    // The turn sends (x, y) to (100 - y, 50 + x). The image's -20..20 by -10..10 therefore lands
    // on x 90..110 and y 30..70, a box of 20 x 40.
    EXPECT_EQ(DrawnPixels(dib), QRect(90, 30, 20, 40));
}

TEST(EmfPaintEngineTest, AnyMixOfDrawingGivesAWellFormedFile)
{
    // The fixed seed makes a failure repeatable with the same build.
    std::mt19937 random(11);
    const auto any = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    // About one coordinate in five may be up to a billion pixels away, to exercise the cutting;
    // the others stay in or near the picture, so that much of the drawing is really written.
    const auto coordinate = [&] { return random() % 5 == 0 ? any(-1e9, 1e9) : any(-50, 250); };
    QImage image(7, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(10, 200, 30, 90));
    emf::EmfPaintDevice device(QSize(200, 100), 96, 96);
    QPainter painter(&device);
    for (int step = 0; step < 600; ++step) {
        painter.setPen(
            QPen(QColor::fromHsv(static_cast<int>(random() % 360), 255, 255, static_cast<int>(random() % 256)),
                 any(0, 6), static_cast<Qt::PenStyle>(random() % 6)));
        painter.setBrush(QBrush(QColor::fromHsv(static_cast<int>(random() % 360), 200, 200),
                                static_cast<Qt::BrushStyle>(random() % 15)));
        switch (random() % 9) {
        // Width and height may be negative here, so rectangles with swapped edges are drawn too.
        case 0: painter.drawRect(QRectF(coordinate(), coordinate(), any(-30, 300), any(-30, 300))); break;
        case 1: painter.drawEllipse(QRectF(coordinate(), coordinate(), any(0, 80), any(0, 80))); break;
        case 2: {
            QPainterPath path;
            path.moveTo(coordinate(), coordinate());
            for (int i = 0; i < 6; ++i)
                random() % 2
                    ? path.lineTo(coordinate(), coordinate())
                    : path.cubicTo(coordinate(), coordinate(), coordinate(), coordinate(), coordinate(), coordinate());
            if (random() % 2)
                path.closeSubpath();
            painter.drawPath(path);
            break;
        }
        case 3: painter.drawLine(QPointF(coordinate(), coordinate()), QPointF(coordinate(), coordinate())); break;
        case 4: painter.drawText(QPointF(coordinate(), coordinate()), QString::fromUtf8("小区 7")); break;
        case 5: painter.drawImage(QRectF(coordinate(), coordinate(), any(1, 40), any(1, 40)), image); break;
        case 6:
            // Clips and transforms stay in force for later steps until they are replaced, so the
            // shapes meet many combinations of both. About one pick in three turns clipping off
            // again.
            random() % 3 ? painter.setClipRect(QRectF(coordinate(), coordinate(), any(0, 150), any(0, 150)))
                         : painter.setClipping(false);
            break;
        case 7:
            painter.setTransform(QTransform()
                                     .translate(any(-100, 100), any(-100, 100))
                                     .rotate(any(0, 360))
                                     .scale(any(0.01, 5), any(0.01, 5)));
            break;
        default: painter.resetTransform(); break;
        }
    }
    painter.end();
    const QByteArray file = device.File();
    const std::vector<Record> records = ReadRecords(file);
    ASSERT_FALSE(records.empty());
    qsizetype total = 0;
    for (const Record& record : records)
        total += record.bytes.size();
    // The record sizes must add up to the whole file, so no byte lies outside a record.
    EXPECT_EQ(total, file.size());
    EXPECT_EQ(records.front().U32(52), records.size());
    EXPECT_EQ(records.back().type, kEof);
    EXPECT_EQ(HandleErrors(records), QStringList());
    // However far the coordinates went, the bounds in the header must stay within the picture.
    const QRect bounds = RectAt(records.front(), 8);
    EXPECT_TRUE(QRect(0, 0, 200, 100).contains(bounds))
        << bounds.left() << "," << bounds.top() << " " << bounds.right() << "," << bounds.bottom();
}

}  // namespace
