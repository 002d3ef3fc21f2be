#pragma once
// Ellipse given by its bounding rectangle (a circle when width equals height).

#include "molib/geometry/CMoSidedShape.h"

namespace moLib {

class CMoPoint;
class CMoPolygon;
class CMoRectangle;

class CMoEllipse : public CMoSidedShape {
public:
    CMoEllipse() = default;
    explicit CMoEllipse(LPDISPATCH object) { AttachDispatch(object); }

    // A new ellipse inside both corners in any order, not subject to the factory's failure switch.
    [[nodiscard]] static CMoEllipse Make(double x1, double y1, double x2, double y2);

    // Accepts "MapObjects2.Ellipse" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // The bounding rectangle (a copy).
    [[nodiscard]] CMoRectangle GetExtent() const;
    // The boundary counts as inside.
    [[nodiscard]] bool IsPointIn(const CMoPoint& point) const;

    // The part of this ellipse inside / outside shape, clipped to extent (an empty extent wrapper
    // clips nothing). See ShapeOps.h for the vertex count of the curve.
    [[nodiscard]] CMoPolygon Intersect(const CMoShape& shape, const CMoRectangle& extent) const;
    [[nodiscard]] CMoPolygon Difference(const CMoShape& shape, const CMoRectangle& extent) const;
};

}  // namespace moLib
