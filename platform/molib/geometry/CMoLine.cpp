/*
 * Implements the polyline wrapper: creation, attachment and the measures specific to lines.
 * Coordinates come from the path held by the shared object through the base class, and the
 * calculations are left to free functions.
 */
#include "molib/geometry/CMoLine.h"

#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/GeometryObjects.h"
#include "molib/geometry/PathMeasures.h"
#include "molib/geometry/ShapeDistance.h"

namespace moLib {

namespace {

const FactoryRegistration registration{std::string(ProgID::Line), [] { return std::make_shared<LineObject>(); }};

}  // namespace

CMoLine CMoLine::Make(PathData path)
{
    CMoLine line;
    line.m_object = std::make_shared<LineObject>();
    // SetPathData writes through the held object, so m_object must be set first.
    line.SetPathData(std::move(path));
    return line;
}

BOOL CMoLine::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::Line});
}
void CMoLine::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::Line});
}

double CMoLine::GetLength() const
{
    // Open parts get no closing segment: (0,0), (3,0), (3,4) measures 7, not 12.
    return PathLength(GetPathData(), PartClosure::Open);
}
CMoPoint CMoLine::GetCentroid() const
{
    return PointOrEmpty(LineCentroid(GetPathData()));
}

bool CMoLine::IsPointIn(const CMoPoint& point) const
{
    return ShapeHoldsPoint(Object(), {point.GetX(), point.GetY()});
}

}  // namespace moLib
