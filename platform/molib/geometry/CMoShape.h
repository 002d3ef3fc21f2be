#pragma once
// A shape of any kind: Point, Line, Polygon, Rectangle or Ellipse, as the code passes shapes.

#include "molib/core/CMoDispatch.h"
#include "molib/geometry/ShapeType.h"

namespace moLib {

class CMoEllipse;
class CMoLine;
class CMoPoint;
class CMoPolygon;
class CMoRectangle;

// Shares the object of the typed wrapper it was made from; an object of another kind (or none)
// gives an empty shape. The As... accessors give an empty wrapper for another kind.
class CMoShape : public CMoDispatch {
public:
    CMoShape() = default;
    explicit CMoShape(LPDISPATCH object) { AttachDispatch(object); }
    CMoShape(const CMoPoint& point);
    CMoShape(const CMoLine& line);
    CMoShape(const CMoPolygon& polygon);
    CMoShape(const CMoRectangle& rectangle);
    CMoShape(const CMoEllipse& ellipse);

    void AttachDispatch(LPDISPATCH object);

    // moShapeTypeNull for an empty shape.
    [[nodiscard]] ShapeTypeConstants GetShapeType() const noexcept;

    [[nodiscard]] CMoPoint AsPoint() const;
    [[nodiscard]] CMoLine AsLine() const;
    [[nodiscard]] CMoPolygon AsPolygon() const;
    [[nodiscard]] CMoRectangle AsRectangle() const;
    [[nodiscard]] CMoEllipse AsEllipse() const;

    // A new rectangle (a point gives a zero-size one); empty wrapper for an empty shape or path.
    [[nodiscard]] CMoRectangle GetExtent() const;
    // The point the map centres on: the point itself, the centre of a rectangle or ellipse, the
    // centroid of a line or polygon. A new point; empty wrapper when there is none.
    [[nodiscard]] CMoPoint GetCenter() const;
    // Map-unit distance between the two shapes: 0 when they touch or one contains the other.
    // Throws std::logic_error when either shape is empty.
    [[nodiscard]] double DistanceTo(const CMoShape& other) const;
    // For areal shapes: inside or on the boundary; for lines and points: distance 0.
    [[nodiscard]] bool IsPointIn(const CMoPoint& point) const;
    // A new object of the same kind with the same coordinates (empty for an empty shape).
    [[nodiscard]] CMoShape Clone() const;
};

}  // namespace moLib
