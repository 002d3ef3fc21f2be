/*
 * Implements the point wrapper, whose coordinates live in the shared PointObject rather than in
 * the wrapper. Wrappers attached to the same object therefore see each other's changes, while Make
 * always starts a separate one.
 */
#include "molib/geometry/CMoPoint.h"

#include "molib/geometry/GeometryObjects.h"
#include "molib/geometry/ShapeDistance.h"

namespace moLib {

namespace {

const FactoryRegistration registration{std::string(ProgID::Point), [] { return std::make_shared<PointObject>(); }};

}  // namespace

CMoPoint CMoPoint::Make(double x, double y)
{
    auto object = std::make_shared<PointObject>();
    object->point = {x, y};
    CMoPoint point;
    point.m_object = std::move(object);
    return point;
}

BOOL CMoPoint::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::Point});
}
void CMoPoint::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::Point});
}

// Returns a reference into the object, which is what lets the setters and Offset change the stored
// point.
static Vertex& PointOf(CDispatchObject& object)
{
    return static_cast<PointObject&>(object).point;
}

double CMoPoint::GetX() const
{
    return PointOf(Object()).x;
}
void CMoPoint::SetX(double x)
{
    PointOf(Object()).x = x;
}
double CMoPoint::GetY() const
{
    return PointOf(Object()).y;
}
void CMoPoint::SetY(double y)
{
    PointOf(Object()).y = y;
}

double CMoPoint::DistanceTo(const CMoShape& shape) const
{
    // The point itself is the first operand; the shared distance function deals with the kind of
    // the other shape.
    return ShapeDistance(Object(), shape);
}

void CMoPoint::Offset(double dx, double dy)
{
    Vertex& p = PointOf(Object());
    p.x += dx;
    p.y += dy;
}

}  // namespace moLib
