#include "forgeworks/mapper/FreqCodeGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

FreqCodeGrid::FreqCodeGrid(const std::vector<PlanePoint>& points)
{
    m_minX = m_minY = std::numeric_limits<double>::infinity();
    double maxX = -m_minX, maxY = -m_minY;
    for (const PlanePoint& p : points) {
        m_minX = std::min(m_minX, p.x);
        m_minY = std::min(m_minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const double width = maxX - m_minX, height = maxY - m_minY, count = static_cast<double>(points.size());
    // Two points per square on average (fewer rings than one, fewer comparisons than four); never more than about one column or row per point on thin groups.
    m_squareSize = std::max(std::sqrt(2 * width * height / count), std::max(width, height) / count);
    if (!(m_squareSize > 0))
        m_squareSize = 1;
    m_inverseSize = 1 / m_squareSize;
    m_columns = static_cast<long>(width * m_inverseSize) + 1;
    m_rows = static_cast<long>(height * m_inverseSize) + 1;

    auto square = [this](const PlanePoint& p) { return static_cast<size_t>(Row(p.y) * m_columns + Column(p.x)); };
    m_starts.assign(static_cast<size_t>(m_columns * m_rows + 1), 0);
    for (const PlanePoint& p : points)
        ++m_starts[square(p) + 1];
    for (size_t i = 1; i < m_starts.size(); ++i)
        m_starts[i] += m_starts[i - 1];
    m_points.resize(points.size());
    std::vector<std::uint32_t> next(m_starts.begin(), m_starts.end() - 1);
    for (const PlanePoint& p : points) {
        m_points[next[square(p)]++] = p;
    }
}

// The square holding a coordinate, clamped to the grid (a query off the grid starts at its nearest edge square).
inline long FreqCodeGrid::Column(double x) const
{
    const double at = (x - m_minX) * m_inverseSize;
    return !(at >= 0) ? 0 : at >= static_cast<double>(m_columns) ? m_columns - 1 : static_cast<long>(at);
}

inline long FreqCodeGrid::Row(double y) const
{
    const double at = (y - m_minY) * m_inverseSize;
    return !(at >= 0) ? 0 : at >= static_cast<double>(m_rows) ? m_rows - 1 : static_cast<long>(at);
}

inline void FreqCodeGrid::Visit(long row, long first, long last, double x, double y, double& best,
                                std::uint32_t& found) const
{
    // The squares of one row are adjacent in the point arrays.
    const std::uint32_t end = m_starts[static_cast<size_t>(row * m_columns + last + 1)];
    for (std::uint32_t i = m_starts[static_cast<size_t>(row * m_columns + first)]; i < end; ++i) {
        const PlanePoint& p = m_points[i];
        const double dx = p.x - x, dy = p.y - y;
        const double d = dx * dx + dy * dy;
        if (d < best || (d == best && p.index < found)) {
            best = d;
            found = p.index;
        }
    }
}

std::uint32_t FreqCodeGrid::Nearest(double x, double y) const
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // In degrees; far above the rounding of the square edges, so the stop test never comes too early.
    constexpr double kEdgeSlack = 1e-9;
    const long cx = Column(x), cy = Row(y);
    double best = kInfinity;
    std::uint32_t found = std::numeric_limits<std::uint32_t>::max();
    for (long r = 0;; ++r) {
        const long left = std::max(0L, cx - r), right = std::min(m_columns - 1, cx + r);
        const long bottom = std::max(0L, cy - r), top = std::min(m_rows - 1, cy + r);
        if (r == 0) {
            Visit(cy, cx, cx, x, y, best, found);
        }
        else {
            if (cy - r >= 0)
                Visit(cy - r, left, right, x, y, best, found);
            if (cy + r < m_rows)
                Visit(cy + r, left, right, x, y, best, found);
            for (long row = std::max(0L, cy - r + 1); row <= std::min(m_rows - 1, cy + r - 1); ++row) {
                if (cx - r >= 0)
                    Visit(row, cx - r, cx - r, x, y, best, found);
                if (cx + r < m_columns)
                    Visit(row, cx + r, cx + r, x, y, best, found);
            }
        }
        // Unvisited points lie beyond a side of the visited block that is not the grid's own edge.
        double reach = kInfinity;
        if (left > 0)
            reach = std::min(reach, x - (m_minX + static_cast<double>(left) * m_squareSize));
        if (right < m_columns - 1)
            reach = std::min(reach, m_minX + static_cast<double>(right + 1) * m_squareSize - x);
        if (bottom > 0)
            reach = std::min(reach, y - (m_minY + static_cast<double>(bottom) * m_squareSize));
        if (top < m_rows - 1)
            reach = std::min(reach, m_minY + static_cast<double>(top + 1) * m_squareSize - y);
        if (reach == kInfinity)
            return found;
        reach -= kEdgeSlack;
        if (reach > 0 && best <= reach * reach)
            return found;
    }
}
