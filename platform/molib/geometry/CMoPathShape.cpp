/*
 * Gives lines and polygons their common operations on the path inside the shared object. Parts are
 * handed out as live views over that path, whereas extents and points are returned as new objects.
 */
#include "molib/geometry/CMoPathShape.h"

#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/GeometryObjects.h"
#include "molib/geometry/PathMeasures.h"
#include "molib/geometry/ShapeDistance.h"

namespace moLib {

// The cast is unchecked: the wrapper must hold an object derived from PathObject.
static PathObject& PathObjectOf(CDispatchObject& object)
{
    return static_cast<PathObject&>(object);
}

CMoParts CMoPathShape::GetParts() const
{
    return CMoParts::MakeView(PathObjectOf(Object()).path);
}

CMoRectangle CMoPathShape::GetExtent() const
{
    const std::optional<Sides> s = PathExtent(GetPathData());
    return s ? CMoRectangle::Make(s->left, s->bottom, s->right, s->top) : CMoRectangle();
}

double CMoPathShape::DistanceTo(const CMoShape& shape) const
{
    return ShapeDistance(Object(), shape);
}
void CMoPathShape::Offset(double dx, double dy)
{
    PathObjectOf(Object()).path->Offset(dx, dy);
}

const PathData& CMoPathShape::GetPathData() const
{
    return *PathObjectOf(Object()).path;
}
// Assigns into the existing PathData instead of swapping the pointer, so parts views handed out
// earlier show the new coordinates.
void CMoPathShape::SetPathData(PathData path)
{
    *PathObjectOf(Object()).path = std::move(path);
}

CMoPoint CMoPathShape::PointOrEmpty(const std::optional<Vertex>& point)
{
    return point ? CMoPoint::Make(point->x, point->y) : CMoPoint();
}

}  // namespace moLib
