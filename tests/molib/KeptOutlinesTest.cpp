// Polygons kept by their discs: a layer's shape column gives back, bit for bit, the points it was
// given, whichever way they were kept, also after features are replaced and the column compacted.

#include "molib/data/table/ArcOutlines.h"
#include "molib/data/table/ShapeColumn.h"
#include "molib/geometry/CircleVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace moLib;

namespace {

constexpr double kCx = 116.4;
constexpr double kCy = 39.9;
constexpr double kOuter = 4.5e-4;
constexpr double kInner = 1.5e-4;

struct Polygon {
    std::vector<std::uint32_t> parts{0};
    std::vector<double> x;
    std::vector<double> y;

    void Disc(double radius, int first, int last, int rise)
    {
        const auto& unit = UnitCircleVertices();
        for (int i = first; i != last + rise; i += rise) {
            const Vertex& u = unit[static_cast<std::size_t>((i + 360) % 360)];
            x.push_back(kCx + radius * u.x);
            y.push_back(kCy + radius * u.y);
        }
    }
    void Loose(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
    [[nodiscard]] ShapeView View() const { return {moShapeTypePolygon, parts, x, y}; }
};

bool SameBits(const ShapeView& a, const Polygon& b)
{
    return a.x.size() == b.x.size() && std::memcmp(a.x.data(), b.x.data(), b.x.size() * sizeof(double)) == 0 &&
           std::memcmp(a.y.data(), b.y.data(), b.y.size() * sizeof(double)) == 0 &&
           std::vector<std::uint32_t>(a.partStarts.begin(), a.partStarts.end()) == b.parts;
}

const CircleHint kDiscs{kCx, kCy, {kOuter, kInner}, 2};

}  // namespace

TEST(KeptOutlinesTest, GivesBackWhatItWasGivenBitForBit)
{
    struct Case {
        const char* name;
        Polygon polygon;
        bool kept;
    };
    Polygon wedge;  // clockwise: down the outer disc, across 0, then the cut points and the apex
    wedge.Loose(kCx + 1e-5, kCy + 3.3e-4);
    wedge.Disc(kOuter, 5, -20, -1);
    wedge.Loose(kCx + 1.1e-5, kCy - 1e-5);
    wedge.Loose(kCx, kCy + 9e-5);
    wedge.Loose(kCx + 1e-5, kCy + 3.3e-4);
    Polygon ring;  // an outer ring down one disc and a hole up the other
    ring.Disc(kOuter, 359, 0, -1);
    ring.parts.push_back(static_cast<std::uint32_t>(ring.x.size()));
    ring.Disc(kInner, 0, 359, 1);
    Polygon slice;  // the outer disc rising, then the inner one falling
    slice.Disc(kOuter, 100, 130, 1);
    slice.Disc(kInner, 130, 100, -1);
    slice.Loose(slice.x[0], slice.y[0]);
    Polygon nudged = wedge;  // one disc vertex a bit off: it is kept as it is
    nudged.x[10] = std::nextafter(nudged.x[10], 200.0);
    Polygon few;  // too few disc vertices to save room
    few.Disc(kOuter, 0, 2, 1);
    few.Loose(kCx, kCy);
    Polygon elsewhere;  // another disc altogether
    for (int i = 0; i < 40; ++i)
        elsewhere.Loose(kCx + 3 * kOuter * UnitCircleVertices()[i].x, kCy + 3 * kOuter * UnitCircleVertices()[i].y);
    const Case cases[] = {{"wedge", wedge, true},   {"ring", ring, true}, {"slice", slice, true},
                          {"nudged", nudged, true}, {"few", few, false},  {"elsewhere", elsewhere, false}};

    ArcOutlines outlines;
    std::vector<std::uint32_t> numbers;
    for (const Case& c : cases)
        numbers.push_back(outlines.Keep(c.polygon.x, c.polygon.y, kDiscs));
    ShapeColumn column(moShapeTypePolygon, false, false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(numbers[i] != ArcOutlines::kNotKept, cases[i].kept);
        const KeptOutline kept{&outlines, numbers[i]};
        column.Append(cases[i].polygon.View(), &kept);
    }
    // Made again on every view; four views held at once stay valid.
    std::vector<ShapeView> views;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        views.push_back(column.View(i));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(SameBits(views[i], cases[i].polygon)) << cases[i].name;
    std::size_t points = 0;
    for (const Case& c : cases)
        points += c.polygon.x.size();
    EXPECT_EQ(column.PointCount(), points);

    // A kept polygon replaced by a larger and by a smaller one takes room of its own and leaves
    // the others as they were; compacting keeps what is left.
    const Polygon ringCopy = cases[1].polygon;
    Polygon square;
    for (const auto& [px, py] : {std::pair{1.0, 1.0}, {1.0, 2.0}, {2.0, 2.0}, {2.0, 1.0}, {1.0, 1.0}})
        square.Loose(px, py);
    column.Replace(0, ringCopy.View());
    column.Replace(2, square.View());
    EXPECT_TRUE(SameBits(column.View(0), ringCopy));
    EXPECT_TRUE(SameBits(column.View(2), square));
    EXPECT_TRUE(SameBits(column.View(4), few));
    EXPECT_TRUE(SameBits(column.View(3), nudged));
    column.Compact({true, false, true, true, true, true});
    ASSERT_EQ(column.Size(), 5u);
    const Polygon* after[] = {&ringCopy, &square, &nudged, &few, &elsewhere};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(SameBits(column.View(i), *after[i])) << i;
}
