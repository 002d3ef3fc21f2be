/*
 * Presents the parts of a path as an editable collection. A view made by MakeView shares the path
 * with its shape, so edits through either are seen by both. Incoming points are copied out before
 * the path is changed, and indexes are checked before they are used.
 */
#include "molib/geometry/CMoParts.h"

#include "molib/geometry/GeometryObjects.h"

#include <stdexcept>

namespace moLib {

namespace {

const FactoryRegistration registration{std::string(ProgID::Parts), [] { return std::make_shared<PartsObject>(); }};

PathData& PathOf(CDispatchObject& object)
{
    return *static_cast<PartsObject&>(object).path;
}

// The coordinates of a points collection (copied: it may be a view of this very path).
std::vector<double> CoordinatesOf(const CMoPoints& points)
{
    if (points.IsEmpty())
        throw std::logic_error("Parts: empty points collection");
    const auto& object = static_cast<const PointsObject&>(*points.GetDispatch());
    // A view whose part has since been removed counts as having no points, so Add then appends an
    // empty part instead of failing.
    if (object.part >= object.path->GetPartCount())
        return {};
    const std::span<const double> xy = object.path->PartCoordinates(object.part);
    return {xy.begin(), xy.end()};
}

void CheckIndex(const PathData& path, long index)
{
    // Valid indexes run from 0 to count - 1, so an empty path rejects them all. Passing this check
    // also makes the callers' narrowing to int harmless.
    if (index < 0 || index >= path.GetPartCount())
        throw std::out_of_range("Parts: index out of range");
}

}  // namespace

CMoParts CMoParts::MakeView(std::shared_ptr<PathData> path)
{
    auto object = std::make_shared<PartsObject>();
    object->path = std::move(path);
    CMoParts parts;
    parts.m_object = std::move(object);
    return parts;
}

BOOL CMoParts::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::Parts});
}
void CMoParts::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::Parts});
}

short CMoParts::GetCount() const
{
    return static_cast<short>(PathOf(Object()).GetPartCount());
}

CMoPoints CMoParts::Item(long index) const
{
    CheckIndex(PathOf(Object()), index);
    // The view remembers the path and a part number, not the part itself, so removing parts can
    // change what it shows or leave it without a part.
    return CMoPoints::MakeView(static_cast<PartsObject&>(Object()).path, static_cast<int>(index));
}

void CMoParts::Add(const CMoPoints& points)
{
    PathData& path = PathOf(Object());
    const std::vector<double> xy = CoordinatesOf(points);
    path.AddPart(xy);
}

void CMoParts::Set(long index, const CMoPoints& points)
{
    PathData& path = PathOf(Object());
    CheckIndex(path, index);
    // Both steps that can throw for bad arguments come before SetPart, so a rejected call leaves
    // the path as it was.
    const std::vector<double> xy = CoordinatesOf(points);
    path.SetPart(static_cast<int>(index), xy);
}

void CMoParts::Remove(short index)
{
    PathData& path = PathOf(Object());
    CheckIndex(path, index);
    path.RemovePart(index);
}

void CMoParts::Clear()
{
    PathOf(Object()).Clear();
}

}  // namespace moLib
