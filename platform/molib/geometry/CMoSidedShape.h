#pragma once
// Common members of the shapes given by four sides: Rectangle and Ellipse (its bounding box).

#include "molib/core/CMoDispatch.h"
#include "molib/geometry/CMoShape.h"

namespace moLib {

class CMoPoint;

// The sides are kept exactly as set (a setter never swaps them): Width = Right - Left and
// Height = Top - Bottom, negative when the sides cross. Top is the northern side (y grows north).
class CMoSidedShape : public CMoDispatch {
public:
    [[nodiscard]] double GetLeft() const;
    void SetLeft(double value);
    [[nodiscard]] double GetRight() const;
    void SetRight(double value);
    [[nodiscard]] double GetTop() const;
    void SetTop(double value);
    [[nodiscard]] double GetBottom() const;
    void SetBottom(double value);

    [[nodiscard]] double GetWidth() const;
    [[nodiscard]] double GetHeight() const;
    // A new point (a copy).
    [[nodiscard]] CMoPoint GetCenter() const;

    void Offset(double dx, double dy);

protected:
    CMoSidedShape() = default;
    ~CMoSidedShape() = default;
    CMoSidedShape(const CMoSidedShape&) = default;
    CMoSidedShape& operator=(const CMoSidedShape&) = default;

    // Holds object (a new Rectangle or Ellipse) with the sides spanning both corners.
    void AdoptWithCorners(std::shared_ptr<CDispatchObject> object, double x1, double y1, double x2, double y2);
};

}  // namespace moLib
