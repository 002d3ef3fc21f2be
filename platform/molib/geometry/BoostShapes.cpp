/*
 * Translates the engine's shapes into Boost.Geometry models and polygons back into path
 * coordinates. ToGeometry chooses the conversion by the object's kind; path polygons are sorted
 * into outer rings and holes, while rectangles and ellipses are built as a single ring.
 * FromMultiPolygon flattens the result again to a plain list of parts.
 */
#include "molib/geometry/BoostShapes.h"

#include "molib/geometry/PolygonRings.h"
#include "molib/geometry/ShapeOps.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace moLib::bgs {

namespace bg = boost::geometry;

namespace {

template <class Range>
Range ToRange(std::span<const double> xy)
{
    Range range;
    range.reserve(xy.size() / 2);
    // Values are taken in x, y pairs; the bound i + 1 leaves out an unpaired last value.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        range.emplace_back(xy[i], xy[i + 1]);
    return range;
}

// kEllipseSegments points of the unit circle, clockwise from (1, 0) (decreasing angle).
const std::array<std::pair<double, double>, kEllipseSegments>& UnitCircle()
{
    // Computed on the first call and kept, so later ellipses only scale and shift these points.
    static const auto circle = [] {
        std::array<std::pair<double, double>, kEllipseSegments> points;
        for (int k = 0; k < kEllipseSegments; ++k) {
            const double angle = -2.0 * std::numbers::pi * k / kEllipseSegments;
            points[static_cast<std::size_t>(k)] = {std::cos(angle), std::sin(angle)};
        }
        return points;
    }();
    return circle;
}

void AppendRing(PathData& path, const Ring& ring)
{
    std::vector<double> xy;
    xy.reserve(ring.size() * 2);
    for (const Point& p : ring) {
        xy.push_back(p.x());
        xy.push_back(p.y());
    }
    path.AddPart(xy);
}

}  // namespace

MultiLinestring ToMultiLinestring(const PathData& path)
{
    MultiLinestring lines;
    for (int part = 0; part < path.GetPartCount(); ++part)
        lines.push_back(ToRange<Linestring>(path.PartCoordinates(part)));
    return lines;
}

MultiPolygon ToMultiPolygon(const PathData& path)
{
    const std::vector<bool> hole = RingIsHole(path);
    MultiPolygon result;
    // Maps a ring's index to its polygon's index in result; -1 stays for holes and for rings of
    // fewer than 3 points.
    std::vector<int> polygonOfRing(hole.size(), -1);
    for (int r = 0; r < path.GetPartCount(); ++r) {
        if (hole[static_cast<std::size_t>(r)] || path.GetPointCount(r) < 3)
            continue;
        polygonOfRing[static_cast<std::size_t>(r)] = static_cast<int>(result.size());
        result.emplace_back();
        result.back().outer() = ToRange<Ring>(path.PartCoordinates(r));
    }
    // Holes need a second pass because a hole may precede its outer ring in the path, and the
    // outer's polygon must exist first.
    for (int r = 0; r < path.GetPartCount(); ++r) {
        if (!hole[static_cast<std::size_t>(r)] || path.GetPointCount(r) < 3)
            continue;
        const int outer = HoleOwner(path, hole, r);
        // A hole without an owner, or whose owner was skipped as too short, is dropped.
        const int owner = outer >= 0 ? polygonOfRing[static_cast<std::size_t>(outer)] : -1;
        if (owner >= 0)
            result[static_cast<std::size_t>(owner)].inners().push_back(ToRange<Ring>(path.PartCoordinates(r)));
    }
    // Source rings may be open or wound either way; this closes them and turns outer rings
    // clockwise and holes counter-clockwise.
    bg::correct(result);
    return result;
}

MultiPolygon ToMultiPolygon(const Sides& s)
{
    MultiPolygon result;
    result.resize(1);
    Ring& ring = result.front().outer();
    ring = {{s.left, s.bottom}, {s.left, s.top}, {s.right, s.top}, {s.right, s.bottom}, {s.left, s.bottom}};
    // The corners run clockwise only while left < right and bottom < top; with one pair swapped,
    // the ring is reversed here.
    bg::correct(result);
    return result;
}

MultiPolygon EllipseToMultiPolygon(const Sides& box)
{
    const double a = std::abs(box.right - box.left) * 0.5;
    const double b = std::abs(box.top - box.bottom) * 0.5;
    // Written as a negated comparison so that NaN half-axes also give an empty result.
    if (!(a > 0.0) || !(b > 0.0))
        return {};
    const double cx = (box.left + box.right) * 0.5;
    const double cy = (box.top + box.bottom) * 0.5;
    MultiPolygon result;
    result.resize(1);
    Ring& ring = result.front().outer();
    ring.reserve(kEllipseSegments + 1);
    for (const auto& [cosine, sine] : UnitCircle())
        ring.emplace_back(cx + a * cosine, cy + b * sine);
    // Repeating the first vertex closes the ring. With positive half-axes the circle's clockwise
    // order survives, so no correction is needed.
    ring.push_back(ring.front());
    return result;
}

PathData FromMultiPolygon(const MultiPolygon& shape)
{
    PathData path;
    for (const Polygon& polygon : shape) {
        // Each outer ring is followed by its holes, but nothing marks which is which;
        // ToMultiPolygon works that out again from the nesting.
        AppendRing(path, polygon.outer());
        for (const Ring& inner : polygon.inners())
            AppendRing(path, inner);
    }
    return path;
}

Geometry ToGeometry(const CDispatchObject& shape)
{
    // The kind serves as the type tag: each static_cast below relies on the comparison before it.
    // Any other kind ends in the exception.
    const std::string_view kind = shape.GetProgID();
    if (kind == ProgID::Point) {
        const Vertex v = static_cast<const PointObject&>(shape).point;
        return Point(v.x, v.y);
    }
    if (kind == ProgID::Line)
        return ToMultiLinestring(*static_cast<const LineObject&>(shape).path);
    if (kind == ProgID::Polygon)
        return ToMultiPolygon(*static_cast<const PolygonObject&>(shape).path);
    if (kind == ProgID::Rectangle)
        return ToMultiPolygon(static_cast<const RectangleObject&>(shape).sides);
    if (kind == ProgID::Ellipse)
        return EllipseToMultiPolygon(static_cast<const EllipseObject&>(shape).sides);
    throw std::invalid_argument("not a shape");
}

}  // namespace moLib::bgs
