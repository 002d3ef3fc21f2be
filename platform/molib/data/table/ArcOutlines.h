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

    // Elements in blocks that never move, so that growing copies nothing and leaves at most a
    // block's room unused; an element's index names its block and its place there.
    template <class T>
    class Blocks {
    public:
        static constexpr int kShift = 12;
        static constexpr std::size_t kRoom = std::size_t{1} << kShift;

        // Makes room for up to n (at most kRoom) elements pushed one after the other.
        void Open(std::size_t n)
        {
            if (m_blocks.empty() || m_blocks.back().size() + n > kRoom) {
                m_blocks.emplace_back();
                m_blocks.back().reserve(kRoom);
            }
        }
        // The index the next element pushed gets.
        [[nodiscard]] std::uint32_t Next() const
        {
            return static_cast<std::uint32_t>(((m_blocks.size() - 1) << kShift) | m_blocks.back().size());
        }
        void Push(const T& value) { m_blocks.back().push_back(value); }
        [[nodiscard]] T& Last() { return m_blocks.back().back(); }
        // Drops the elements from index on, all pushed since the last Open.
        void DropFrom(std::uint32_t index) { m_blocks.back().resize(index & (kRoom - 1)); }
        [[nodiscard]] const T& operator[](std::uint32_t index) const
        {
            return m_blocks[index >> kShift][index & (kRoom - 1)];
        }
        void Clear() { m_blocks.clear(); }

    private:
        std::vector<std::vector<T>> m_blocks;
    };

    // Drops what Keep added from these indexes on.
    void Drop(std::uint32_t steps, std::uint32_t loose);

    Blocks<Outline> m_outlines;
    Blocks<std::uint32_t> m_steps;
    Blocks<Vertex> m_loose;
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
