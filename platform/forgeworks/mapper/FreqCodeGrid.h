#pragma once
// The plane positions of the cells that share one (channel, code) pair, in a
// uniform grid sized to their density (about two cells per square). The nearest
// search visits rings of squares around the query and stops as soon as the best
// distance found is no more than the distance from the query to the edge of the
// squares visited, so it answers exactly what a scan of every cell answers (the
// lowest index on a tie). A square's points lie together, each with its cell
// index, so that a query reads few cache lines.

#include <cstdint>
#include <vector>

struct PlanePoint {
    double x = 0;
    double y = 0;
    std::uint32_t index = 0;  // of the cell in its family
};

class FreqCodeGrid {
public:
    // points must not be empty.
    explicit FreqCodeGrid(const std::vector<PlanePoint>& points);

    std::uint32_t Nearest(double x, double y) const;

private:
    long Column(double x) const;
    long Row(double y) const;
    // Compares the points of squares [first, last] of a row with the best so far.
    void Visit(long row, long first, long last, double x, double y, double& best, std::uint32_t& found) const;

    double m_minX = 0;
    double m_minY = 0;
    double m_squareSize = 1;
    double m_inverseSize = 1;
    long m_columns = 1;
    long m_rows = 1;
    std::vector<std::uint32_t> m_starts;  // first point of each square, row by row; one more for the end
    std::vector<PlanePoint> m_points;  // ordered by square
};
