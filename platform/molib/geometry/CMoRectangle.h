#pragma once
// Rectangle in map coordinates: y grows to the north, so Top is the larger y of a normal rectangle.

#include "molib/geometry/CMoSidedShape.h"

namespace moLib {

class CMoPoint;

class CMoRectangle : public CMoSidedShape {
public:
    CMoRectangle() = default;
    explicit CMoRectangle(LPDISPATCH object) { AttachDispatch(object); }

    // A new rectangle spanning both corners in any order (normalised: Left <= Right,
    // Bottom <= Top), not subject to the factory's failure switch.
    [[nodiscard]] static CMoRectangle Make(double x1, double y1, double x2, double y2);

    // Accepts "MapObjects2.Rectangle" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // Scales width and height by factor about the centre.
    void ScaleRectangle(double factor);
    // Moves every side inwards by dx (left, right) and dy (top, bottom); negative values widen.
    void Inset(double dx, double dy);

    // Edges count as inside.
    [[nodiscard]] bool IsPointIn(const CMoPoint& point) const;
    // Touching edges count as intersecting.
    [[nodiscard]] bool Intersects(const CMoRectangle& other) const;

    // A new rectangle with the same sides.
    [[nodiscard]] CMoRectangle Clone() const;
};

}  // namespace moLib
