/*
 * Keeps a rectangle that starts inside out, with infinite bounds, so that the first point added
 * sets all four sides and no separate flag for emptiness is needed.
 */
#pragma once
// Axis-aligned extent of a feature or a search area, in map units.

#include "molib/data/table/ShapeBuffer.h"

#include <algorithm>
#include <limits>

namespace moLib {

struct FeatureBox {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    // Written as a negation so that a NaN bound counts as empty too.
    [[nodiscard]] bool IsEmpty() const noexcept { return !(minX <= maxX && minY <= maxY); }
    void Add(double x, double y) noexcept
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void Add(const FeatureBox& other) noexcept
    {
        // The corners of an empty box are infinite and would stretch this one without limit.
        if (!other.IsEmpty()) {
            Add(other.minX, other.minY);
            Add(other.maxX, other.maxY);
        }
    }
    // Touching boxes overlap.
    [[nodiscard]] bool Overlaps(const FeatureBox& other) const noexcept
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
    // An empty box stays empty for a finite distance, as infinity does not move.
    [[nodiscard]] FeatureBox Widened(double distance) const noexcept
    {
        return {minX - distance, minY - distance, maxX + distance, maxY + distance};
    }
    [[nodiscard]] static FeatureBox Of(const ShapeView& shape) noexcept
    {
        FeatureBox box;
        for (std::size_t i = 0; i < shape.x.size(); ++i)
            box.Add(shape.x[i], shape.y[i]);
        return box;
    }
};

}  // namespace moLib
