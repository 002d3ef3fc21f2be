/*
 * Keeps a boost R-tree of a layer's features and answers which of them touch an area. The
 * constructor picks a tree of points or of boxes by the column's kind and fills just that one.
 * Insert, Remove and Query then branch on whether points is set, so exactly one of the two trees
 * must exist for the life of the index. Each entry pairs its geometry with the feature number, and
 * Query hands back the numbers.
 */
#include "molib/data/table/SpatialIndex.h"

#include "molib/data/table/ShapeColumn.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <optional>
#include <utility>

namespace moLib {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using PointEntry = std::pair<Point, std::uint32_t>;
using BoxEntry = std::pair<Box, std::uint32_t>;
using Parameters = bgi::quadratic<16>;

Box ToBox(const FeatureBox& box)
{
    return {{box.minX, box.minY}, {box.maxX, box.maxY}};
}

}  // namespace

// Points get a tree of points: a third of the memory of boxes and a cheaper test per entry.
struct SpatialIndex::Trees {
    std::optional<bgi::rtree<PointEntry, Parameters>> points;
    std::optional<bgi::rtree<BoxEntry, Parameters>> boxes;
};

SpatialIndex::SpatialIndex(const ShapeColumn& shapes, const std::vector<FeatureBox>& boxes,
                           const std::vector<std::uint8_t>& deleted)
    : m_trees(std::make_unique<Trees>())
{
    const std::size_t count = shapes.Size();
    if (shapes.Kind() == moShapeTypePoint) {
        std::vector<PointEntry> entries;
        entries.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // The null test also guards the reads of x[0] and y[0] below.
            if (!deleted[i] && !shapes.IsNull(i)) {
                const ShapeView view = shapes.View(i);
                entries.emplace_back(Point(view.x[0], view.y[0]), static_cast<std::uint32_t>(i));
            }
        }
        // The range constructor packs the tree, so the entries are gathered first instead of being
        // inserted one by one.
        m_trees->points.emplace(entries.begin(), entries.end());
    }
    else {
        std::vector<BoxEntry> entries;
        entries.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (!deleted[i] && !boxes[i].IsEmpty())
                entries.emplace_back(ToBox(boxes[i]), static_cast<std::uint32_t>(i));
        }
        m_trees->boxes.emplace(entries.begin(), entries.end());
    }
}

SpatialIndex::~SpatialIndex() = default;

// In a point layer the box has no size, so its minimum corner is the point itself.
void SpatialIndex::Insert(std::uint32_t feature, const FeatureBox& box)
{
    if (box.IsEmpty())
        return;
    if (m_trees->points)
        m_trees->points->insert({Point(box.minX, box.minY), feature});
    else
        m_trees->boxes->insert({ToBox(box), feature});
}

// The tree removes an entry only when both geometry and number are equal to the stored ones. For a
// feature that moves, call Remove with the old box, then Insert with the new one; a box that
// differs removes nothing and leaves the old entry to be found.
void SpatialIndex::Remove(std::uint32_t feature, const FeatureBox& box)
{
    if (box.IsEmpty())
        return;
    if (m_trees->points)
        m_trees->points->remove(PointEntry{Point(box.minX, box.minY), feature});
    else
        m_trees->boxes->remove(BoxEntry{ToBox(box), feature});
}

// Adds to out without clearing it, so results of several queries can be gathered in one list.
void SpatialIndex::Query(const FeatureBox& area, std::vector<std::uint32_t>& out) const
{
    if (area.IsEmpty())
        return;
    const Box box = ToBox(area);
    if (m_trees->points) {
        // covered_by counts the border, which within would not: a point at 5,5 is found by an area
        // from 0,0 to 5,5.
        m_trees->points->query(bgi::covered_by(box), boost::make_function_output_iterator([&](const PointEntry& entry) {
                                   out.push_back(entry.second);
                               }));
    }
    else {
        m_trees->boxes->query(bgi::intersects(box), boost::make_function_output_iterator(
                                                        [&](const BoxEntry& entry) { out.push_back(entry.second); }));
    }
}

}  // namespace moLib
