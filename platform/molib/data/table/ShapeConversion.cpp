/*
 * Turns geometry objects into the flat coordinate arrays of a ShapeBuffer and builds new objects
 * from such arrays. On the way in, the shape type picks the route: a point sets one pair, lines
 * and polygons go through FromPath, a rectangle is written corner by corner and an ellipse first
 * becomes a polygon. On the way back, ToPath interleaves x and y again for lines and polygons. The
 * trip is not symmetric, as a rectangle or ellipse comes back as a polygon.
 */
#include "molib/data/table/ShapeConversion.h"

#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/PathData.h"

namespace moLib {

namespace {

// Splits interleaved pairs into two arrays: 1,2,3,4 gives x = 1,3 and y = 2,4. An empty path
// leaves out cleared, which ToShapeBuffer reports as false.
void FromPath(const PathData& path, short kind, ShapeBuffer& out)
{
    out.Clear();
    if (path.IsEmpty())
        return;
    out.kind = kind;
    const auto& xy = path.Coordinates();
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        out.x.push_back(xy[i]);
        out.y.push_back(xy[i + 1]);
    }
    // Copied unscaled, since a start counts points in both forms, not single values of xy.
    for (std::int32_t start : path.PartStarts())
        out.partStarts.push_back(static_cast<std::uint32_t>(start));
}

PathData ToPath(const ShapeView& view)
{
    std::vector<double> xy;
    xy.reserve(view.x.size() * 2);
    for (std::size_t i = 0; i < view.x.size(); ++i) {
        xy.push_back(view.x[i]);
        xy.push_back(view.y[i]);
    }
    std::vector<std::int32_t> starts(view.partStarts.begin(), view.partStarts.end());
    return PathData(std::move(xy), std::move(starts));
}

}  // namespace

bool ToShapeBuffer(const CMoShape& shape, ShapeBuffer& out)
{
    out.Clear();
    switch (shape.GetShapeType()) {
    case moShapeTypePoint: {
        const CMoPoint point = shape.AsPoint();
        out.SetPoint(point.GetX(), point.GetY());
        break;
    }
    case moShapeTypeLine: FromPath(shape.AsLine().GetPathData(), moShapeTypeLine, out); break;
    case moShapeTypePolygon: FromPath(shape.AsPolygon().GetPathData(), moShapeTypePolygon, out); break;
    case moShapeTypeRectangle: {
        const CMoRectangle r = shape.AsRectangle();
        // Clockwise, closed, as shapefile outer rings are.
        const double xs[] = {r.GetLeft(), r.GetLeft(), r.GetRight(), r.GetRight(), r.GetLeft()};
        const double ys[] = {r.GetBottom(), r.GetTop(), r.GetTop(), r.GetBottom(), r.GetBottom()};
        out.kind = moShapeTypePolygon;
        out.partStarts.push_back(0);
        out.x.assign(std::begin(xs), std::end(xs));
        out.y.assign(std::begin(ys), std::end(ys));
        break;
    }
    case moShapeTypeEllipse: {
        const CMoEllipse ellipse = shape.AsEllipse();
        // An ellipse lies wholly within its own extent, so the intersection cuts nothing off and
        // yields its outline as a polygon.
        FromPath(ellipse.Intersect(CMoShape(ellipse.GetExtent()), CMoRectangle()).GetPathData(), moShapeTypePolygon,
                 out);
        break;
    }
    default: break;
    }
    return !out.View().IsNull();
}

CMoShape ToShape(const ShapeView& view)
{
    // Must come before the switch: the point case reads x[0] and y[0] unchecked.
    if (view.IsNull())
        return {};
    switch (view.kind) {
    case moShapeTypePoint: return CMoShape(CMoPoint::Make(view.x[0], view.y[0]));
    case moShapeTypeLine: return CMoShape(CMoLine::Make(ToPath(view)));
    case moShapeTypePolygon: return CMoShape(CMoPolygon::Make(ToPath(view)));
    default: return {};
    }
}

}  // namespace moLib
