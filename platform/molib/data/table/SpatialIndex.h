#pragma once
// R-tree over the extents of a layer's features (points: over the points themselves).

#include "molib/data/table/FeatureBox.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace moLib {

class ShapeColumn;

// Built in one pass with the packing constructor; Insert and Remove keep it current afterwards.
// Null shapes are not indexed. Remove needs the box the feature was inserted with.
class SpatialIndex {
public:
    // boxes: the extent of every feature of a non-point column (ignored for points).
    SpatialIndex(const ShapeColumn& shapes, const std::vector<FeatureBox>& boxes,
                 const std::vector<std::uint8_t>& deleted);
    ~SpatialIndex();
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    void Insert(std::uint32_t feature, const FeatureBox& box);
    void Remove(std::uint32_t feature, const FeatureBox& box);
    // Appends the features whose box overlaps area (touching counts), in no particular order.
    void Query(const FeatureBox& area, std::vector<std::uint32_t>& out) const;

private:
    struct Trees;
    std::unique_ptr<Trees> m_trees;
};

}  // namespace moLib
