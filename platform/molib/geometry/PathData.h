#pragma once
// Coordinates of a line or polygon: one flat array of x,y pairs and the start of every part.

#include <cstdint>
#include <span>
#include <vector>

namespace moLib {

struct Vertex {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// Part p holds the points [PartStart(p), PartStart(p + 1)) of the flat array. Polygon rings may
// be stored closed (last point equal to the first, as shapefiles do) or open; the algorithms
// close them implicitly. Indexes are checked: out-of-range access throws std::out_of_range.
class PathData {
public:
    PathData() = default;
    // xy holds x0, y0, x1, y1, ...; partStarts holds the first point index of each part, starting
    // with 0, ascending. Throws std::invalid_argument when they disagree.
    PathData(std::vector<double> xy, std::vector<std::int32_t> partStarts);

    [[nodiscard]] int GetPartCount() const noexcept { return static_cast<int>(m_partStarts.size()); }
    [[nodiscard]] int GetPointCount() const noexcept { return static_cast<int>(m_xy.size() / 2); }
    [[nodiscard]] int GetPointCount(int part) const;
    [[nodiscard]] int PartStart(int part) const;  // part == GetPartCount() gives GetPointCount()
    [[nodiscard]] bool IsEmpty() const noexcept { return m_xy.empty(); }

    [[nodiscard]] Vertex GetPoint(int part, int index) const;
    // The x,y pairs of one part.
    [[nodiscard]] std::span<const double> PartCoordinates(int part) const;
    [[nodiscard]] const std::vector<double>& Coordinates() const noexcept { return m_xy; }
    [[nodiscard]] const std::vector<std::int32_t>& PartStarts() const noexcept { return m_partStarts; }

    void SetPoint(int part, int index, Vertex point);
    // index == GetPointCount(part) appends.
    void InsertPoint(int part, int index, Vertex point);
    void RemovePoint(int part, int index);

    // Appends a part holding the x,y pairs of xy (an even number of values).
    void AddPart(std::span<const double> xy);
    void SetPart(int part, std::span<const double> xy);
    void RemovePart(int part);
    void Clear() noexcept;

    void Offset(double dx, double dy) noexcept;
    void Reserve(int points, int parts);

    friend bool operator==(const PathData&, const PathData&) = default;

private:
    void CheckPart(int part) const;
    void ReplacePoints(int part, std::span<const double> xy);

    std::vector<double> m_xy;
    std::vector<std::int32_t> m_partStarts;
};

}  // namespace moLib
