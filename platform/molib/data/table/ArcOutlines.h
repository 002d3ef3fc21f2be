#pragma once
// Polygons whose vertices lie mostly on the vertices of discs about one centre (CircleVertices.h),
// kept as runs of disc vertices by their index and the vertices off them, and made again when
// they are viewed. A polygon is kept so only when what is made again is bit for bit what was
// given, and takes less room than its coordinates.

#include "molib/data/table/ShapeBuffer.h"
#include "molib/geometry/PathData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace moLib {

// The discs about one centre on whose vertices (CircleVertices.h) most vertices of a polygon may
// lie, as they do on a cell's sector: a layer can keep such a polygon in less room by them.
struct CircleHint {
    double x = 0.0;  // the centre
    double y = 0.0;
    double radii[2] = {};
    int radiusCount = 0;
};

class ArcOutlines {
public:
    static constexpr std::uint32_t kNotKept = UINT32_MAX;

    // The number the points are kept under, or kNotKept.
    [[nodiscard]] std::uint32_t Keep(std::span<const double> x, std::span<const double> y, const CircleHint& discs);
    // The points kept under number appended to x and y.
    void Make(std::uint32_t number, std::vector<double>& x, std::vector<double>& y) const;
    // Keeps what other keeps under number; the number here.
    [[nodiscard]] std::uint32_t Copy(const ArcOutlines& other, std::uint32_t number);
    // Keeps nothing, its room kept for what comes.
    void Clear();

private:
    struct Outline {
        Vertex centre;
        double radii[2];
        std::uint32_t firstStep;
        std::uint32_t steps;
    };
    // A step is a vertex off the discs (its index in m_loose) or, with kRun set, a run of disc
    // vertices: the disc, the first vertex's index, whether the indexes fall, and how many.
    static constexpr std::uint32_t kRun = 1u << 31;
    static constexpr std::uint32_t kFalling = 1u << 30;
    static constexpr std::uint32_t kSecondDisc = 1u << 29;
    static constexpr int kIndexShift = 20;
    static constexpr std::uint32_t kMostInRun = (1u << kIndexShift) - 1;

    void Drop(std::size_t steps, std::size_t loose);

    std::vector<Outline> m_outlines;
    std::vector<std::uint32_t> m_steps;
    std::vector<Vertex> m_loose;
    // Where Keep makes an outline again to compare it.
    std::vector<double> m_madeX;
    std::vector<double> m_madeY;
};

// A polygon as some outlines keep it, for a layer to take it so.
struct KeptOutline {
    const ArcOutlines* outlines = nullptr;
    std::uint32_t number = ArcOutlines::kNotKept;
};

}  // namespace moLib
