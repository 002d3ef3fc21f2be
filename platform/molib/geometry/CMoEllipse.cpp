/*
 * Implements the ellipse wrapper over a shared EllipseObject, whose state is the four sides of its
 * bounding box. Containment and the overlay operations are handed to the shared shape functions,
 * so the class itself holds no curve geometry.
 */
#include "molib/geometry/CMoEllipse.h"

#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/GeometryObjects.h"
#include "molib/geometry/ShapeDistance.h"
#include "molib/geometry/ShapeOps.h"

namespace moLib {

namespace {

// Constructed during static initialisation, it ties the program ID to a maker of new ellipse
// objects.
const FactoryRegistration registration{std::string(ProgID::Ellipse), [] { return std::make_shared<EllipseObject>(); }};

}  // namespace

CMoEllipse CMoEllipse::Make(double x1, double y1, double x2, double y2)
{
    CMoEllipse ellipse;
    ellipse.AdoptWithCorners(std::make_shared<EllipseObject>(), x1, y1, x2, y2);
    return ellipse;
}

BOOL CMoEllipse::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::Ellipse});
}
void CMoEllipse::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::Ellipse});
}

CMoRectangle CMoEllipse::GetExtent() const
{
    const Sides& s = static_cast<EllipseObject&>(Object()).sides;
    // Only the four numbers are passed on, so changing the returned rectangle does not resize the
    // ellipse.
    return CMoRectangle::Make(s.left, s.bottom, s.right, s.top);
}

bool CMoEllipse::IsPointIn(const CMoPoint& point) const
{
    return ShapeHoldsPoint(Object(), {point.GetX(), point.GetY()});
}

CMoPolygon CMoEllipse::Intersect(const CMoShape& shape, const CMoRectangle& extent) const
{
    return IntersectShapes(*this, shape, extent);
}

CMoPolygon CMoEllipse::Difference(const CMoShape& shape, const CMoRectangle& extent) const
{
    // Operand order matters here: the ellipse is what remains, and shape is what is cut away.
    return SubtractShapes(*this, shape, extent);
}

}  // namespace moLib
