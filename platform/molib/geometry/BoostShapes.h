#pragma once
// Conversion between the engine's shapes and Boost.Geometry models (internal to molib).

#include "molib/geometry/GeometryObjects.h"
#include "molib/geometry/PathData.h"

#include <boost/geometry.hpp>

#include <variant>

namespace moLib::bgs {

using Point = boost::geometry::model::d2::point_xy<double>;
// Clockwise outer rings and closed rings: the shapefile convention.
using Polygon = boost::geometry::model::polygon<Point>;
using Ring = Polygon::ring_type;
using MultiPolygon = boost::geometry::model::multi_polygon<Polygon>;
using Linestring = boost::geometry::model::linestring<Point>;
using MultiLinestring = boost::geometry::model::multi_linestring<Linestring>;
using Box = boost::geometry::model::box<Point>;

// Any shape as Boost sees it: rectangles and ellipses become polygons.
using Geometry = std::variant<Point, MultiLinestring, MultiPolygon>;

[[nodiscard]] MultiLinestring ToMultiLinestring(const PathData& path);
// Holes by nesting (see PolygonRings.h), orientation and closure corrected.
[[nodiscard]] MultiPolygon ToMultiPolygon(const PathData& path);
[[nodiscard]] MultiPolygon ToMultiPolygon(const Sides& rectangle);
// kEllipseSegments vertices on the curve (ShapeOps.h); empty when the ellipse has no area.
[[nodiscard]] MultiPolygon EllipseToMultiPolygon(const Sides& box);
[[nodiscard]] PathData FromMultiPolygon(const MultiPolygon& shape);

// The object of a geometry wrapper (Point, Line, Polygon, Rectangle or Ellipse) as Boost sees it.
[[nodiscard]] Geometry ToGeometry(const CDispatchObject& shape);

}  // namespace moLib::bgs
