/*
 * Builds a two-point line from MapObjects automation objects: it makes both points, collects them
 * and adds the collection as the line's one part.
 */
#include "mapctl/CreateLine.h"

#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoints.h"

namespace {

// A new point at (x, y); empty when it cannot be made.
moLib::CMoPoint MakePoint(double x, double y)
{
    moLib::CMoPoint point;
    if (point.CreateDispatch("MapObjects2.Point")) {
        point.SetX(x);
        point.SetY(y);
    }
    return point;
}

}  // namespace

moLib::CMoLine CreateLine(double x1, double y1, double x2, double y2)
{
    const moLib::CMoPoint from = MakePoint(x1, y1);
    const moLib::CMoPoint to = MakePoint(x2, y2);
    moLib::CMoPoints points;
    moLib::CMoLine line;
    // The checks run left to right, so the collection and the line are created only once both
    // points exist; the first failure returns an empty line.
    if (from.IsEmpty() || to.IsEmpty() || !points.CreateDispatch("MapObjects2.Points") ||
        !line.CreateDispatch("MapObjects2.Line"))
        return {};
    points.Add(from);
    points.Add(to);
    line.GetParts().Add(points);
    return line;
}
