#pragma once
// Geometry of one feature in flat form, as the layer stores and exchanges it.

#include "molib/geometry/ShapeType.h"

#include <cstdint>
#include <span>
#include <vector>

namespace moLib {

// Layer geometry kinds: the shape types 21 to 23 plus multipoint (24), which point files may hold.
inline constexpr short kShapeTypeMultipoint = 24;

// Part p holds the points [partStarts[p], partStarts[p + 1]) (the last part runs to the end).
// A null shape has kind moShapeTypeNull and no points. Views point into a buffer or a column.
struct ShapeView {
    short kind = moShapeTypeNull;
    std::span<const std::uint32_t> partStarts;
    std::span<const double> x;
    std::span<const double> y;

    [[nodiscard]] bool IsNull() const noexcept { return kind == moShapeTypeNull || x.empty(); }
    [[nodiscard]] std::size_t PartCount() const noexcept { return partStarts.size(); }
    [[nodiscard]] std::size_t PartEnd(std::size_t part) const noexcept
    {
        return part + 1 < partStarts.size() ? partStarts[part + 1] : x.size();
    }
};

// Reusable storage for one shape: clearing keeps the capacity, so filling one record after the
// other does not allocate once the buffer has grown to the largest shape.
struct ShapeBuffer {
    short kind = moShapeTypeNull;
    std::vector<std::uint32_t> partStarts;
    std::vector<double> x;
    std::vector<double> y;

    void Clear() noexcept
    {
        kind = moShapeTypeNull;
        partStarts.clear();
        x.clear();
        y.clear();
    }
    void SetPoint(double px, double py)
    {
        Clear();
        kind = moShapeTypePoint;
        partStarts.push_back(0);
        x.push_back(px);
        y.push_back(py);
    }
    [[nodiscard]] ShapeView View() const noexcept { return {kind, partStarts, x, y}; }
};

}  // namespace moLib
