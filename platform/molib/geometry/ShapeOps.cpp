#include "molib/geometry/ShapeOps.h"

#include "molib/geometry/BoostShapes.h"
#include "molib/geometry/CMoShape.h"
#include "molib/geometry/ConvexClip.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace moLib {

namespace bg = boost::geometry;

namespace {

bool AllFinite(const bgs::MultiPolygon& shape)
{
    for (const bgs::Polygon& polygon : shape) {
        for (const bgs::Point& p : polygon.outer()) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
        }
        for (const bgs::Ring& ring : polygon.inners()) {
            for (const bgs::Point& p : ring) {
                if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                    return false;
            }
        }
    }
    return true;
}

// The area of a shape; nullopt when it has none (point, line) and the operation must treat it as
// nothing. Non-finite coordinates give an empty area.
std::optional<bgs::MultiPolygon> AreaOf(const CMoShape& shape)
{
    if (shape.IsEmpty())
        return std::nullopt;
    const ShapeTypeConstants type = shape.GetShapeType();
    if (type == moShapeTypePoint || type == moShapeTypeLine)
        return std::nullopt;
    bgs::Geometry geometry = bgs::ToGeometry(*shape.GetDispatch());
    bgs::MultiPolygon area = std::get<bgs::MultiPolygon>(std::move(geometry));
    if (!AllFinite(area))
        area.clear();
    return area;
}

// Whether the polygon of ellipse `inner` lies strictly inside the polygon of ellipse `outer`,
// decided without looking at vertices for concentric ellipses and for circles: the polygon of an
// ellipse holds the ellipse shrunk by cos(pi / N) about its centre. false when undecided.
bool EllipseInsideEllipse(const Sides& inner, const Sides& outer)
{
    const double shrink = std::cos(std::numbers::pi / kEllipseSegments);
    const double ia = std::abs(inner.right - inner.left) / 2;
    const double ib = std::abs(inner.top - inner.bottom) / 2;
    const double oa = std::abs(outer.right - outer.left) / 2 * shrink;
    const double ob = std::abs(outer.top - outer.bottom) / 2 * shrink;
    const double dx = (inner.left + inner.right - outer.left - outer.right) / 2;
    const double dy = (inner.top + inner.bottom - outer.top - outer.bottom) / 2;
    if (dx == 0 && dy == 0)
        return ia < oa && ib < ob;
    return ia == ib && oa == ob && std::hypot(dx, dy) + ia < oa;
}

// A disc with a disc inside it: the ring is built directly.
std::optional<bgs::MultiPolygon> EllipseRing(const CMoShape& a, const CMoShape& b)
{
    if (a.GetShapeType() != moShapeTypeEllipse || b.GetShapeType() != moShapeTypeEllipse)
        return std::nullopt;
    const Sides& outer = static_cast<const EllipseObject&>(*a.GetDispatch()).sides;
    const Sides& inner = static_cast<const EllipseObject&>(*b.GetDispatch()).sides;
    if (!EllipseInsideEllipse(inner, outer))
        return std::nullopt;
    bgs::MultiPolygon ring = bgs::EllipseToMultiPolygon(outer);
    const bgs::MultiPolygon hole = bgs::EllipseToMultiPolygon(inner);
    if (ring.empty() || hole.empty() || !AllFinite(ring) || !AllFinite(hole))
        return std::nullopt;
    ring.front().inners().push_back(hole.front().outer());
    bg::correct(ring);
    return ring;
}

CMoPolygon ToPolygon(const bgs::MultiPolygon& shape)
{
    return CMoPolygon::Make(bgs::FromMultiPolygon(shape));
}

// Clips to the extent unless it is an empty wrapper.
bgs::MultiPolygon Clip(bgs::MultiPolygon shape, const CMoRectangle& extent)
{
    if (extent.IsEmpty())
        return shape;
    const double l = extent.GetLeft();
    const double r = extent.GetRight();
    const double b = extent.GetBottom();
    const double t = extent.GetTop();
    if (!(l < r) || !(b < t) || !std::isfinite(l + r + b + t))
        return {};
    const bgs::Box box(bgs::Point(l, b), bgs::Point(r, t));
    if (shape.empty() || bg::covered_by(bg::return_envelope<bgs::Box>(shape), box))
        return shape;
    bgs::MultiPolygon clipped;
    bg::intersection(shape, box, clipped);
    return clipped;
}

// Runs make and clips its result; invalid input (self-crossing rings and the like) gives no shape
// rather than a wrong one.
template <class Make>
CMoPolygon Guarded(const CMoRectangle& extent, Make make)
{
    try {
        return ToPolygon(Clip(make(), extent));
    }
    catch (const bg::exception&) {
        return ToPolygon({});
    }
}

}  // namespace

CMoPolygon IntersectShapes(const CMoShape& a, const CMoShape& b, const CMoRectangle& extent)
{
    return Guarded(extent, [&] {
        const std::optional<bgs::MultiPolygon> first = AreaOf(a);
        const std::optional<bgs::MultiPolygon> second = first && !first->empty() ? AreaOf(b) : std::nullopt;
        if (!second || second->empty())
            return bgs::MultiPolygon();
        if (std::optional<bgs::MultiPolygon> fast = bgs::IntersectConvex(*first, *second))
            return std::move(*fast);
        bgs::MultiPolygon result;
        bg::intersection(*first, *second, result);
        return result;
    });
}

CMoPolygon SubtractShapes(const CMoShape& a, const CMoShape& b, const CMoRectangle& extent)
{
    return Guarded(extent, [&] {
        if (std::optional<bgs::MultiPolygon> ring = EllipseRing(a, b))
            return std::move(*ring);
        std::optional<bgs::MultiPolygon> first = AreaOf(a);
        if (!first)
            return bgs::MultiPolygon();
        const std::optional<bgs::MultiPolygon> second = first->empty() ? std::nullopt : AreaOf(b);
        if (!second || second->empty())
            return std::move(*first);
        if (std::optional<bgs::MultiPolygon> fast = bgs::SubtractInsideConvex(*first, *second))
            return std::move(*fast);
        bgs::MultiPolygon result;
        bg::difference(*first, *second, result);
        return result;
    });
}

}  // namespace moLib
