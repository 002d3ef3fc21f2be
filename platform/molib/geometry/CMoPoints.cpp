/*
 * Implements a points collection as a path plus a part number. A standalone collection owns a
 * fresh path with one part, while a view shares a shape's path, so edits reach the shape. The part
 * can disappear under a view: counting then gives 0, Add and Clear do nothing, and indexed access
 * throws.
 */
#include "molib/geometry/CMoPoints.h"

#include "molib/geometry/GeometryObjects.h"

#include <stdexcept>

namespace moLib {

namespace {

std::shared_ptr<CDispatchObject> NewStandalone()
{
    auto object = std::make_shared<PointsObject>();
    object->path = std::make_shared<PathData>();
    // The path needs one empty part from the start; with none, HasPart would be false and Add
    // would drop its points.
    object->path->AddPart({});
    return object;
}

const FactoryRegistration registration{std::string(ProgID::Points), NewStandalone};

PointsObject& PointsOf(CDispatchObject& object)
{
    return static_cast<PointsObject&>(object);
}

// Whether the viewed part still exists (a part of a shape may have been removed since).
bool HasPart(const PointsObject& points)
{
    return points.part < points.path->GetPartCount();
}

void CheckIndex(const PointsObject& points, long index)
{
    // HasPart comes first because the point count may only be asked of a part that exists.
    if (!HasPart(points) || index < 0 || index >= points.path->GetPointCount(points.part))
        throw std::out_of_range("Points: index out of range");
}

}  // namespace

CMoPoints CMoPoints::Make()
{
    CMoPoints points;
    points.m_object = NewStandalone();
    return points;
}

CMoPoints CMoPoints::MakeView(std::shared_ptr<PathData> path, int part)
{
    auto object = std::make_shared<PointsObject>();
    object->path = std::move(path);
    object->part = part;
    CMoPoints points;
    points.m_object = std::move(object);
    return points;
}

BOOL CMoPoints::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::Points});
}
void CMoPoints::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::Points});
}

long CMoPoints::GetCount() const
{
    const PointsObject& points = PointsOf(Object());
    return HasPart(points) ? points.path->GetPointCount(points.part) : 0;
}

CMoPoint CMoPoints::Item(long index) const
{
    const PointsObject& points = PointsOf(Object());
    CheckIndex(points, index);
    const Vertex v = points.path->GetPoint(points.part, static_cast<int>(index));
    // The caller gets a separate point; moving it changes the collection only once it is passed
    // back through Set.
    return CMoPoint::Make(v.x, v.y);
}

void CMoPoints::Add(const CMoPoint& point)
{
    PointsObject& points = PointsOf(Object());
    // Inserting at the current count appends: with 3 points, the new one gets index 3.
    if (HasPart(points))
        points.path->InsertPoint(points.part, points.path->GetPointCount(points.part), {point.GetX(), point.GetY()});
}

void CMoPoints::Set(long index, const CMoPoint& point)
{
    PointsObject& points = PointsOf(Object());
    CheckIndex(points, index);
    points.path->SetPoint(points.part, static_cast<int>(index), {point.GetX(), point.GetY()});
}

void CMoPoints::Remove(long index)
{
    PointsObject& points = PointsOf(Object());
    CheckIndex(points, index);
    points.path->RemovePoint(points.part, static_cast<int>(index));
}

void CMoPoints::Clear()
{
    PointsObject& points = PointsOf(Object());
    // Empties the part but keeps it in the path, so the numbers held by views of other parts stay
    // valid.
    if (HasPart(points))
        points.path->SetPart(points.part, {});
}

}  // namespace moLib
