#pragma once
// Polygon: one or more rings, some of them holes.

#include "molib/geometry/CMoPathShape.h"

namespace moLib {

class CMoPoint;
class CMoRectangle;

// When rings run both ways, the shapefile convention tells holes: outer rings clockwise, holes
// counter-clockwise. When all run the same way (polygons drawn by hand, some writers), a ring
// inside an odd number of others is a hole. Rings are closed implicitly.
class CMoPolygon : public CMoPathShape {
public:
    CMoPolygon() = default;
    explicit CMoPolygon(LPDISPATCH object) { AttachDispatch(object); }

    // A new polygon over the given rings, not subject to the factory's failure switch.
    [[nodiscard]] static CMoPolygon Make(PathData path);

    // Accepts "MapObjects2.Polygon" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // Perimeter: the length of every ring including its closing segment, map units.
    [[nodiscard]] double GetLength() const;
    // Area in square map units, holes subtracted.
    [[nodiscard]] double GetArea() const;
    // Area centroid (holes subtracted); for a polygon without area, the centre of its extent.
    // A new point; an empty wrapper when the polygon has no points.
    [[nodiscard]] CMoPoint GetCentroid() const;
    // Inside or on the boundary of a ring, and not strictly inside a hole.
    [[nodiscard]] bool IsPointIn(const CMoPoint& point) const;

    // The part of this polygon inside / outside shape, clipped to extent (an empty extent wrapper
    // clips nothing). See ShapeOps.h.
    [[nodiscard]] CMoPolygon Intersect(const CMoShape& shape, const CMoRectangle& extent) const;
    [[nodiscard]] CMoPolygon Difference(const CMoShape& shape, const CMoRectangle& extent) const;
};

}  // namespace moLib
