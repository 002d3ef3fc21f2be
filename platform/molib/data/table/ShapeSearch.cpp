/*
 * Finds the features of a table that meet a search shape in two stages: table.Candidates narrows
 * them by box, then an exact test decides on each candidate. A Probe holds the search shape both
 * as an object and as flat coordinates, so it is converted once for the whole search. SearchShape
 * decides with Meets and SearchByDistance with DistanceTo, while MeetsMethod and IsWithinDistance
 * put one feature to the same tests without the box stage. Results keep the order of the
 * candidates.
 */
#include "molib/data/table/ShapeSearch.h"

#include "molib/data/table/ShapeConversion.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoRectangle.h"

#include <algorithm>
#include <cmath>

namespace moLib {

namespace {

// The search shape, converted once per search.
struct Probe {
    CMoShape shape;
    ShapeBuffer flat;
    FeatureBox box;
    CMoPoint centre;
    // Remembered from the original shape, because flat holds a rectangle as a polygon and its kind
    // no longer tells.
    bool isRectangle = false;

    explicit Probe(const CMoShape& s) : shape(s), isRectangle(s.GetShapeType() == moShapeTypeRectangle)
    {
        ToShapeBuffer(shape, flat);
        // Taken from the flat form, so the conversion above has to run first.
        box = FeatureBox::Of(flat.View());
        centre = shape.GetShapeType() == moShapeTypePoint ? shape.AsPoint() : shape.GetCenter();
    }
    [[nodiscard]] bool IsPoint() const { return flat.kind == moShapeTypePoint; }
};

// Tells whether the feature holds one vertex of the probe. Points and multipoints need both
// coordinates exactly equal and do not use featureShape, so Meets may pass an empty one for a
// point.
bool Holds(const ShapeView& feature, const CMoShape& featureShape, double x, double y)
{
    if (feature.kind == moShapeTypePoint || feature.kind == kShapeTypeMultipoint) {
        for (std::size_t i = 0; i < feature.x.size(); ++i) {
            if (feature.x[i] == x && feature.y[i] == y)
                return true;
        }
        return false;
    }
    return featureShape.IsPointIn(CMoPoint::Make(x, y));
}

// Compares values in stored order, without tolerance: the same ring started at another corner is
// not identical. A rectangle probe can match a polygon feature, since both are flat polygons here.
bool Identical(const ShapeView& a, const ShapeView& b)
{
    return a.kind == b.kind && std::ranges::equal(a.partStarts, b.partStarts) && std::ranges::equal(a.x, b.x) &&
           std::ranges::equal(a.y, b.y);
}

// Distance from the feature to the probe: exact for points, through the geometry objects else.
double DistanceTo(const ShapeView& feature, const Probe& probe)
{
    if (feature.kind == moShapeTypePoint || feature.kind == kShapeTypeMultipoint) {
        // The nearest point wins; starting at infinity puts a feature without points beyond every
        // finite distance.
        double best = INFINITY;
        for (std::size_t i = 0; i < feature.x.size(); ++i) {
            const double d = probe.IsPoint()
                                 ? std::hypot(feature.x[i] - probe.flat.x[0], feature.y[i] - probe.flat.y[0])
                                 : probe.shape.DistanceTo(CMoShape(CMoPoint::Make(feature.x[i], feature.y[i])));
            best = std::min(best, d);
        }
        return best;
    }
    return ToShape(feature).DistanceTo(probe.shape);
}

bool Meets(const FeatureTable& table, std::uint32_t feature, const Probe& probe, long method)
{
    const ShapeView view = table.Shapes().View(feature);
    // An empty probe must be turned away here, or the moContainedBy loop would test no vertex and
    // return true.
    if (view.IsNull() || table.IsDeleted(feature) || probe.flat.View().IsNull())
        return false;
    switch (method) {
    case moExtentOverlap: return table.BoxOf(feature).Overlaps(probe.box);
    case moContainedBy: {
        // Built once, before the loop over the probe's vertices. A point is compared by its
        // coordinates alone and needs no object.
        const CMoShape featureShape = view.kind == moShapeTypePoint ? CMoShape() : ToShape(view);
        for (std::size_t i = 0; i < probe.flat.x.size(); ++i) {
            if (!Holds(view, featureShape, probe.flat.x[i], probe.flat.y[i]))
                return false;
        }
        return true;
    }
    // Only a distance of exactly zero counts; there is no tolerance.
    case moWithinOrCrossing: return DistanceTo(view, probe) == 0.0;
    case moPointInPolygon:
        return view.kind == moShapeTypePolygon && !probe.centre.IsEmpty() && ToShape(view).IsPointIn(probe.centre);
    case moIdentical: return Identical(view, probe.flat.View());
    default: return false;
    }
}

FeatureBox CandidateArea(const Probe& probe, long method)
{
    // This method asks only about the centre, so the area shrinks to a box of that one point. A
    // polygon that holds the centre has a box covering it, so none is missed, and large probes
    // bring fewer candidates.
    if (method == moPointInPolygon && !probe.centre.IsEmpty()) {
        FeatureBox box;
        box.Add(probe.centre.GetX(), probe.centre.GetY());
        return box;
    }
    return probe.box;
}

}  // namespace

bool MeetsMethod(const FeatureTable& table, std::uint32_t feature, const CMoShape& shape, long method)
{
    return !shape.IsEmpty() && Meets(table, feature, Probe(shape), method);
}

bool IsWithinDistance(const FeatureTable& table, std::uint32_t feature, const CMoShape& shape, double distance)
{
    if (shape.IsEmpty() || table.IsDeleted(feature) || table.Shapes().IsNull(feature))
        return false;
    const Probe probe(shape);
    return !probe.flat.View().IsNull() && DistanceTo(table.Shapes().View(feature), probe) <= distance;
}

std::vector<std::uint32_t> SearchShape(FeatureTable& table, const CMoShape& shape, long method)
{
    std::vector<std::uint32_t> found;
    if (shape.IsEmpty())
        return found;
    const Probe probe(shape);
    if (probe.flat.View().IsNull())
        return found;
    std::vector<std::uint32_t> candidates;
    table.Candidates(CandidateArea(probe, method), candidates);
    // A point is no distance from a rectangle exactly when it lies in its box, edges included:
    // the candidates are the answer.
    if (method == moWithinOrCrossing && probe.isRectangle && table.Kind() == moShapeTypePoint)
        return candidates;
    for (std::uint32_t feature : candidates) {
        if (Meets(table, feature, probe, method))
            found.push_back(feature);
    }
    return found;
}

std::vector<std::uint32_t> SearchByDistance(FeatureTable& table, const CMoShape& shape, double distance)
{
    std::vector<std::uint32_t> found;
    // Negated so that NaN is turned away along with negative distances; distance < 0.0 would let
    // NaN through.
    if (shape.IsEmpty() || !(distance >= 0.0))
        return found;
    const Probe probe(shape);
    if (probe.flat.View().IsNull())
        return found;
    std::vector<std::uint32_t> candidates;
    // Without the widening, features near the shape but outside its box would not be tested. For a
    // point at 10,10 and distance 3 the area runs from 7 to 13 on both axes; a point feature at
    // 13,13 is a candidate, but lies about 4.24 away and is dropped below.
    table.Candidates(probe.box.Widened(distance), candidates);
    for (std::uint32_t feature : candidates) {
        if (DistanceTo(table.Shapes().View(feature), probe) <= distance)
            found.push_back(feature);
    }
    return found;
}

}  // namespace moLib
