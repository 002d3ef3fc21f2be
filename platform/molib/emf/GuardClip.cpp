/*
 * Cuts rings and lines to a rectangle, each in the way its later use needs. ClipRing() passes the
 * whole ring through the four sides in turn, each working on the last one's result, so the area
 * stays closed. ClipLine() cuts segment by segment and starts a new run after each gap, so no edge
 * appears along the guard. Both return their input unchanged when its bounding box lies inside.
 */
#include "molib/emf/GuardClip.h"

#include <algorithm>
#include <array>
#include <functional>

namespace moLib::emf {
namespace {

// One side of the guard: which points are inside and where an edge crosses it.
struct Side {
    std::function<bool(const QPointF&)> inside;
    // Called only for an edge with one end inside and one outside, so its ends differ in the
    // divided coordinate and the division is never by zero.
    std::function<QPointF(const QPointF&, const QPointF&)> cross;
};

std::array<Side, 4> SidesOf(const QRectF& guard)
{
    const auto atX = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    const double left = guard.left(), right = guard.right(), top = guard.top(), bottom = guard.bottom();
    return {Side{[left](const QPointF& p) { return p.x() >= left; }, atX(left)},
            Side{[right](const QPointF& p) { return p.x() <= right; }, atX(right)},
            Side{[top](const QPointF& p) { return p.y() >= top; }, atY(top)},
            Side{[bottom](const QPointF& p) { return p.y() <= bottom; }, atY(bottom)}};
}

}  // namespace

QPolygonF ClipRing(const QPolygonF& ring, const QRectF& guard)
{
    if (guard.contains(ring.boundingRect()))
        return ring;
    QPolygonF result = ring;
    // Sutherland-Hodgman, one side at a time.
    for (const Side& side : SidesOf(guard)) {
        const QPolygonF input = result;
        result.clear();
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QPointF& current = input[i];
            // The first point's predecessor is the last one, so the closing edge is cut too,
            // whether or not the ring repeats its first point.
            const QPointF& previous = input[(i + input.size() - 1) % input.size()];
            if (side.inside(current)) {
                if (!side.inside(previous))
                    result << side.cross(previous, current);
                result << current;
            }
            else if (side.inside(previous)) {
                result << side.cross(previous, current);
            }
        }
    }
    return result.size() < 3 ? QPolygonF() : result;
}

std::vector<QPolygonF> ClipLine(const QPolygonF& line, const QRectF& guard)
{
    if (guard.contains(line.boundingRect()))
        return {line};
    std::vector<QPolygonF> runs;
    QPolygonF run;
    const auto flush = [&] {
        if (run.size() >= 2)
            runs.push_back(run);
        run.clear();
    };
    for (qsizetype i = 1; i < line.size(); ++i) {
        // Liang-Barsky: the part t0..t1 of the segment inside the guard.
        const QPointF a = line[i - 1], b = line[i];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        double t0 = 0, t1 = 1;
        const auto keep = [&](double p, double q) {
            // The segment runs parallel to this side: it is wholly inside or wholly outside.
            if (p == 0)
                return q >= 0;
            // From x = -10 to 30 with the left side at 0, p is -40 and q is -10, so t0 becomes
            // 0.25 and the part kept starts at x = 0.
            const double t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (!(keep(-dx, a.x() - guard.left()) && keep(dx, guard.right() - a.x()) && keep(-dy, a.y() - guard.top()) &&
              keep(dy, guard.bottom() - a.y()))) {
            flush();
            continue;
        }
        const QPointF from = a + QPointF(dx, dy) * t0;
        const QPointF to = a + QPointF(dx, dy) * t1;
        // A segment entering from outside starts a new run; one that begins inside continues the
        // run at the point already stored.
        if (run.isEmpty() || t0 > 0) {
            flush();
            run << from;
        }
        run << to;
        if (t1 < 1)
            flush();
    }
    flush();
    return runs;
}

}  // namespace moLib::emf
