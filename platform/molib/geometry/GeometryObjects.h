#pragma once
// The engine objects behind the geometry wrappers (internal to molib): plain data holders.

#include "molib/core/CDispatchObject.h"
#include "molib/core/Factory.h"
#include "molib/geometry/PathData.h"

#include <algorithm>
#include <memory>

namespace moLib {

struct PointObject final : CDispatchObject {
    Vertex point;
    std::string_view GetProgID() const override { return ProgID::Point; }
};

// Sides of a rectangle or of an ellipse's bounding box.
struct Sides {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

// The sides spanning two corners given in any order.
inline Sides SidesFromCorners(double x1, double y1, double x2, double y2)
{
    return {std::min(x1, x2), std::max(x1, x2), std::max(y1, y2), std::min(y1, y2)};
}

struct SidesObject : CDispatchObject {
    Sides sides;
};

struct RectangleObject final : SidesObject {
    std::string_view GetProgID() const override { return ProgID::Rectangle; }
};

struct EllipseObject final : SidesObject {
    std::string_view GetProgID() const override { return ProgID::Ellipse; }
};

// Lines, polygons and their parts and points views share one PathData.
struct PathObject : CDispatchObject {
    std::shared_ptr<PathData> path = std::make_shared<PathData>();
};

struct LineObject final : PathObject {
    std::string_view GetProgID() const override { return ProgID::Line; }
};

struct PolygonObject final : PathObject {
    std::string_view GetProgID() const override { return ProgID::Polygon; }
};

struct PartsObject final : CDispatchObject {
    std::shared_ptr<PathData> path = std::make_shared<PathData>();
    std::string_view GetProgID() const override { return ProgID::Parts; }
};

// A standalone collection owns a path of one part; a view refers to a part of a shape's path.
struct PointsObject final : CDispatchObject {
    std::shared_ptr<PathData> path;
    int part = 0;
    std::string_view GetProgID() const override { return ProgID::Points; }
};

}  // namespace moLib
