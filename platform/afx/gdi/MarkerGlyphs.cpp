/*
 * Draws marker characters from a table of vector shapes that is built once, on first use.
 * DrawMarkerGlyph asks GlyphOf for the shape list of a code, scales each part from the unit box to
 * the requested size and fills or strokes it at the given centre. The helpers above the table only
 * build paths; whether a path is filled or outlined is stored beside it, so one path can serve a
 * solid and a hollow marker.
 */
#include "afx/gdi/MarkerGlyphs.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

namespace afx {
namespace {

// Shapes live in a box from -1 to 1 on both axes, y pointing down.
enum class Paint { Fill, Stroke };

// One layer of a glyph. Layers are painted in list order, so a later one lies on top of an earlier
// one.
struct GlyphPart {
    QPainterPath path;
    Paint paint;
};

using Glyph = std::vector<GlyphPart>;

// The table index is code - kFirstCode, so these bounds also fix the table's length: 63 - 33 + 1 =
// 31 entries.
constexpr int kFirstCode = 33;
constexpr int kLastCode = 63;
constexpr int kDotCode = 35;

// Closing the subpath matters for hollow shapes: stroking then draws the last edge too and joins
// its corner like the others.
QPainterPath Closed(const QPolygonF& points)
{
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath Circle(double radius)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), radius, radius);
    return path;
}

QPainterPath Square(double half)
{
    QPainterPath path;
    path.addRect(QRectF(-half, -half, 2 * half, 2 * half));
    return path;
}

// A regular polygon (inner == outer) or a star (points alternate between the two radii),
// its first point straight up.
QPainterPath Star(int corners, double outer, double inner, double startDegrees = -90)
{
    // With two different radii the even points are outer and the odd ones inner. Star(5, 1, 0.42)
    // has 10 points 36 degrees apart, while Star(4, 1, 1) has 4 points 90 degrees apart, which is
    // the diamond. The octagon starts at -67.5 instead of -90, so it has a flat edge on top.
    QPolygonF points;
    const int count = inner == outer ? corners : 2 * corners;
    for (int i = 0; i < count; ++i) {
        const double angle = (startDegrees + 360.0 * i / count) * std::numbers::pi / 180;
        const double radius = i % 2 == 1 && inner != outer ? inner : outer;
        points << QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return Closed(points);
}

// With y pointing down, positive degrees turn clockwise on screen: 90 makes an upward shape point
// right.
QPainterPath Rotated(const QPainterPath& path, double degrees)
{
    return QTransform().rotate(degrees).map(path);
}

QPainterPath TriangleUp()
{
    return Closed({QPointF(0, -1), QPointF(1, 0.8), QPointF(-1, 0.8)});
}

QPainterPath ArrowUp()
{
    return Closed({QPointF(0, -1), QPointF(0.8, -0.1), QPointF(0.3, -0.1), QPointF(0.3, 1), QPointF(-0.3, 1),
                   QPointF(-0.3, -0.1), QPointF(-0.8, -0.1)});
}

// Two open lines without area, so this path shows only when stroked. Half may exceed 1 if the
// cross is then rotated: Plus(1.2) turned by 45 degrees ends at 1.2 * 0.707 = 0.85, the corners of
// Square(0.85).
QPainterPath Plus(double half)
{
    QPainterPath path;
    path.moveTo(-half, 0);
    path.lineTo(half, 0);
    path.moveTo(0, -half);
    path.lineTo(0, half);
    return path;
}

QPainterPath Pole()
{
    QPainterPath path;
    path.moveTo(-0.7, 1);
    path.lineTo(-0.7, -1);
    return path;
}

// Its left edge lies at the x of Pole, -0.7, so the two together read as a flag.
QPainterPath Pennant()
{
    return Closed({QPointF(-0.7, -1), QPointF(0.9, -0.55), QPointF(-0.7, -0.1)});
}

// Position decides the code: entry i is drawn for code 33 + i. Inserting or removing an entry
// shifts the codes of all that follow.
std::array<Glyph, kLastCode - kFirstCode + 1> MakeTable()
{
    const QPainterPath triangle = TriangleUp();
    const QPainterPath diamond = Star(4, 1, 1);
    const QPainterPath star5 = Star(5, 1, 0.42);
    const QPainterPath arrow = ArrowUp();
    const QPainterPath hexagon = Star(6, 1, 1);
    const QPainterPath pentagon = Star(5, 1, 1);
    return {{
        {{Circle(0.9), Paint::Stroke}},  // 33 ring
        {{Square(0.85), Paint::Stroke}},  // 34 hollow square
        {{Circle(1), Paint::Fill}},  // 35 dot, the samples' marker
        {{Square(0.9), Paint::Fill}},  // 36 square
        {{triangle, Paint::Fill}},  // 37 triangle up
        {{Rotated(triangle, 180), Paint::Fill}},  // 38 triangle down
        {{Rotated(triangle, -90), Paint::Fill}},  // 39 triangle left
        {{Rotated(triangle, 90), Paint::Fill}},  // 40 triangle right
        {{diamond, Paint::Fill}},  // 41 diamond
        {{star5, Paint::Fill}},  // 42 star
        {{Plus(1), Paint::Stroke}},  // 43 upright cross
        {{Rotated(Plus(1), 45), Paint::Stroke}},  // 44 diagonal cross
        {{triangle, Paint::Stroke}},  // 45 hollow triangle up
        {{Rotated(triangle, 180), Paint::Stroke}},  // 46 hollow triangle down
        {{diamond, Paint::Stroke}},  // 47 hollow diamond
        {{star5, Paint::Stroke}},  // 48 hollow star
        {{arrow, Paint::Fill}},  // 49 arrow up
        {{Rotated(arrow, 90), Paint::Fill}},  // 50 arrow right
        {{Rotated(arrow, 180), Paint::Fill}},  // 51 arrow down
        {{Rotated(arrow, -90), Paint::Fill}},  // 52 arrow left
        {{Pole(), Paint::Stroke}, {Pennant(), Paint::Fill}},  // 53 flag
        {{hexagon, Paint::Fill}},  // 54 hexagon
        {{hexagon, Paint::Stroke}},  // 55 hollow hexagon
        {{pentagon, Paint::Fill}},  // 56 pentagon
        {{pentagon, Paint::Stroke}},  // 57 hollow pentagon
        {{Circle(0.9), Paint::Stroke}, {Circle(0.35), Paint::Fill}},  // 58 ring with centre dot
        {{Square(0.85), Paint::Stroke}, {Rotated(Plus(1.2), 45), Paint::Stroke}},  // 59 crossed square
        {{Star(6, 1, 0.55), Paint::Fill}},  // 60 six-pointed star
        {{Star(8, 1, 1, -67.5), Paint::Fill}},  // 61 octagon
        {{Circle(0.75), Paint::Stroke}, {Plus(1), Paint::Stroke}},  // 62 cross hairs
        {{Star(4, 1, 0.35), Paint::Fill}},  // 63 four-pointed star
    }};
}

const Glyph* GlyphOf(int code)
{
    // Built on the first call and kept until the process ends, so the returned pointers stay valid
    // between calls.
    static const auto table = MakeTable();
    if (code == ' ')
        return nullptr;
    // Code 100, for example, becomes 35 and so index 2. The space is tested before this, or it
    // would turn into a dot as well.
    if (code < kFirstCode || code > kLastCode)
        code = kDotCode;
    return &table[static_cast<std::size_t>(code - kFirstCode)];
}

}  // namespace

bool IsMarkerFontFace(std::string_view face)
{
    // Ranges of different length are unequal, so a face that merely begins with the name does not
    // match. The casts are needed because tolower is undefined for negative char values.
    return std::ranges::equal(face, kMarkerFontFace, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

void DrawMarkerGlyph(QPainter& painter, int code, const QPointF& centre, double size, const QColor& colour)
{
    const Glyph* glyph = GlyphOf(code);
    if (!glyph || size <= 0)
        return;
    // Strokes stay inside the glyph's box: the shapes shrink by half a line width.
    const double lineWidth = std::max(1.0, size / 8);
    // The unit box is 2 wide, so half the size is the scale. For size 16 the line width is 2 and
    // fills scale by 8; strokes scale by 7, and half the line width brings their outer edge back
    // to 8.
    const double fillScale = size / 2;
    // The lower bound keeps tiny outlines from collapsing: at size 1 the line width is 1 and the
    // difference 0, yet the scale stays 0.5.
    const double strokeScale = std::max(size - lineWidth, 1.0) / 2;
    painter.save();
    painter.translate(centre);
    for (const GlyphPart& part : *glyph) {
        const bool filled = part.paint == Paint::Fill;
        const double scale = filled ? fillScale : strokeScale;
        // The path is scaled, not the painter. Scaling the painter would multiply the pen width by
        // the same factor.
        const QPainterPath path = QTransform::fromScale(scale, scale).map(part.path);
        if (filled) {
            painter.fillPath(path, colour);
        }
        else {
            painter.strokePath(path, QPen(colour, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        }
    }
    painter.restore();
}

}  // namespace afx
