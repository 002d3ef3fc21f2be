#pragma once
// Common members of the shapes made of parts of points: Line and Polygon.

#include "molib/core/CMoDispatch.h"
#include "molib/geometry/CMoShape.h"

#include <optional>

namespace moLib {

class CMoParts;
class CMoPoint;
class CMoRectangle;
class PathData;
struct Vertex;

class CMoPathShape : public CMoDispatch {
public:
    // The live parts: adding or removing through them changes this shape.
    [[nodiscard]] CMoParts GetParts() const;
    // A new rectangle (a copy); an empty wrapper when the shape has no points.
    [[nodiscard]] CMoRectangle GetExtent() const;
    [[nodiscard]] double DistanceTo(const CMoShape& shape) const;
    void Offset(double dx, double dy);

    // The coordinates themselves, for the engine's bulk readers and writers.
    [[nodiscard]] const PathData& GetPathData() const;
    void SetPathData(PathData path);

protected:
    CMoPathShape() = default;
    ~CMoPathShape() = default;
    CMoPathShape(const CMoPathShape&) = default;
    CMoPathShape& operator=(const CMoPathShape&) = default;

    // A new point, or an empty wrapper.
    [[nodiscard]] static CMoPoint PointOrEmpty(const std::optional<Vertex>& point);
};

}  // namespace moLib
